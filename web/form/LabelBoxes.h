#pragma once

#include "TextRenderer.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The labels' boxes as the desktop's font lays them out: the page writes the
// text itself, in the browser, over the white box the picture keeps for it.
// The axes are labelled with digits and the minus sign alone.
class LabelBoxes final : public core::TextRenderer {
public:
    // The window's font (8 points at 96 pixels per inch), in units: the line's
    // height, the baseline below its top, the size the glyphs are drawn at,
    // and the advances of a digit and of the minus sign.
    static constexpr std::int32_t LineHeight = 13;
    static constexpr std::int32_t Ascent = 10;
    static constexpr double PixelSize = 8.0 * 96.0 / 72.0;
    static constexpr std::int32_t DigitAdvance = 7;
    static constexpr std::int32_t MinusAdvance = 4;

    explicit LabelBoxes(double devicePixelRatio);

    // The text's advance in units.
    static std::int32_t Advance(std::string_view text);

    // A white box as wide as the text's advance and as high as the line, in
    // device pixels.
    core::ConstGreyImage Render(std::string_view utf8) override;

private:
    double ratio;
    std::vector<std::uint8_t> white;
};
