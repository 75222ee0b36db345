#pragma once

#include "Types.h"

#include <cstdint>
#include <vector>

namespace core {

// A part of a raster, kept coarse: the rows are cut into bands of BandHeight
// rows, and each band keeps one span of columns that covers everything of the
// part within it. Adding to it is cheap enough for every step of a line, and
// the area it stands for has no more rectangles than the raster has bands.
class BandedArea {
public:
    static constexpr std::int32_t BandHeight = 16;

    BandedArea() = default;
    BandedArea(std::int32_t rasterWidth, std::int32_t rasterHeight);

    // Takes in the rectangle, clipped to the raster.
    void Add(const TRect& rect);

    // Leaves out the rectangle as far as the coarse shape allows: in each band
    // whose rows it covers wholly, the columns it covers at either end of the
    // band's span. What is left still covers everything that was added and not
    // covered by the rectangle.
    void Remove(const TRect& rect);

    // The bands, top to bottom: the rows of each band by the columns it keeps;
    // an empty rectangle where a band keeps nothing.
    std::int32_t BandCount() const { return static_cast<std::int32_t>(spans.size()); }
    TRect Band(std::int32_t index) const;

    bool IsEmpty() const;

private:
    struct Span {
        std::int32_t left = 0;
        std::int32_t right = 0; // just past the last column; empty when not past left
    };

    TRect Clipped(const TRect& rect) const;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Span> spans;
};

// Whether a rectangle holds no pixel.
constexpr bool IsEmpty(const TRect& rect)
{
    return rect.Right <= rect.Left || rect.Bottom <= rect.Top;
}

// The pixels two rectangles share; empty where they share none.
TRect Intersected(const TRect& a, const TRect& b);

} // namespace core
