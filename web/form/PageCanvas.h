#pragma once

#include "Rasterizer.h"

#include <string>
#include <vector>

// A label of the picture: its text, and its box in device pixels.
struct PageLabel {
    std::string Text;
    core::TRect Box;

    friend bool operator==(const PageLabel&, const PageLabel&) = default;
};

// The program's rasterizer over the page's picture, noting the labels it
// draws: their boxes stay white in the picture, and the page writes their
// text over them. A white fill over a whole box takes its label away.
class PageCanvas final : public core::Rasterizer {
public:
    PageCanvas(core::GreyImage pixels, double devicePixelRatio, core::TextRenderer* boxes, core::BandedArea* ink,
               std::vector<PageLabel>* labels);

    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void FillRect(const core::TRect& rect) override;

private:
    std::int32_t Device(std::int64_t unit) const;

    std::vector<PageLabel>* labels;
};
