/*
 * Sizes a label from fixed character advances and returns a blank image of that size, drawing no
 * glyphs.
 */
#include "LabelBoxes.h"

#include "Rasterizer.h"

LabelBoxes::LabelBoxes(double devicePixelRatio) : ratio(devicePixelRatio) {}

std::int32_t LabelBoxes::Advance(std::string_view text)
{
    // "-10" gives 4 + 7 + 7 = 18 units.
    std::int32_t advance = 0;
    for (const char c : text)
        advance += c == '-' ? MinusAdvance : DigitAdvance;
    return advance;
}

core::ConstGreyImage LabelBoxes::Render(std::string_view utf8)
{
    const auto width = static_cast<std::int32_t>(core::Rasterizer::DevicePixel(Advance(utf8), ratio));
    const auto height = static_cast<std::int32_t>(core::Rasterizer::DevicePixel(LineHeight, ratio));
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The buffer only grows, and smaller boxes reuse its white bytes; growing may invalidate
    // images returned earlier.
    if (white.size() < bytes)
        white.assign(bytes, core::GreyWhite);
    return {white.data(), width, width, height};
}
