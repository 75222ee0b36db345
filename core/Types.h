#pragma once

#include <cstdint>

namespace core {

// A position on the drawing surface in pixels: X grows to the right, Y grows downwards.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(TPoint, TPoint) = default;
};

// Left and Top are inside the rectangle, Right and Bottom just outside it.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// An RGB colour, 0xRRGGBB.
enum class TColor : std::uint32_t {
    clBlack = 0x000000,
    clWhite = 0xFFFFFF,
};

} // namespace core
