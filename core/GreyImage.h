#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// Pixels of one byte of grey each (0 black, 255 white), row after row, each row
// `Stride` bytes from the one before. Neither owns the pixels.
struct GreyImage {
    std::uint8_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct ConstGreyImage {
    const std::uint8_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

inline constexpr std::uint8_t GreyWhite = 255;

} // namespace core
