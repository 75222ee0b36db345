/*
 * Tracks the used part of a raster as one span of columns per band of rows. Rectangles are clipped
 * to the raster first, which keeps band indices within the vector. Adding widens spans and
 * removing trims their ends, so the result may cover too much but not too little.
 */
#include "BandedArea.h"

#include <algorithm>

namespace core {

TRect Intersected(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// Rounds up to count a partial last band: 497 rows give (497 + 15) / 16 = 32 bands.
BandedArea::BandedArea(std::int32_t rasterWidth, std::int32_t rasterHeight)
    : width(std::max(0, rasterWidth)), height(std::max(0, rasterHeight)),
      spans(static_cast<std::size_t>((height + BandHeight - 1) / BandHeight))
{
}

TRect BandedArea::Clipped(const TRect& rect) const
{
    return Intersected(rect, {0, 0, width, height});
}

void BandedArea::Add(const TRect& rect)
{
    const TRect part = Clipped(rect);
    if (core::IsEmpty(part))
        return;
    for (std::int32_t band = part.Top / BandHeight; band <= (part.Bottom - 1) / BandHeight; ++band) {
        Span& span = spans[static_cast<std::size_t>(band)];
        // An empty span is replaced, as merging with its ends, such as 0 and 0, would stretch it
        // to column 0.
        if (span.left >= span.right) {
            span = {part.Left, part.Right};
        } else {
            span.left = std::min(span.left, part.Left);
            span.right = std::max(span.right, part.Right);
        }
    }
}

void BandedArea::Remove(const TRect& rect)
{
    const TRect part = Clipped(rect);
    if (core::IsEmpty(part))
        return;
    for (std::int32_t band = part.Top / BandHeight; band <= (part.Bottom - 1) / BandHeight; ++band) {
        const std::int32_t top = band * BandHeight;
        const std::int32_t bottom = std::min(height, top + BandHeight);
        // A span cannot tell rows apart, so a partly covered band stays whole.
        if (part.Top > top || part.Bottom < bottom)
            continue;
        Span& span = spans[static_cast<std::size_t>(band)];
        // Ends only move inwards: removing 0 to 20 from 10 to 50 leaves 20 to 50; removing 20 to
        // 30 changes nothing.
        if (part.Left <= span.left)
            span.left = std::max(span.left, part.Right);
        if (part.Right >= span.right)
            span.right = std::min(span.right, part.Left);
    }
}

TRect BandedArea::Band(std::int32_t index) const
{
    const Span& span = spans[static_cast<std::size_t>(index)];
    if (span.left >= span.right)
        return {};
    const std::int32_t top = index * BandHeight;
    return {span.left, top, span.right, std::min(height, top + BandHeight)};
}

bool BandedArea::IsEmpty() const
{
    return std::all_of(spans.begin(), spans.end(), [](const Span& span) { return span.left >= span.right; });
}

} // namespace core
