/*
 * Keeps one half-open span of columns per band of rows. Add only widens a span and Remove only
 * trims its ends, so the spans may cover more than needed but never lose a pixel that should stay;
 * Band turns a span back into a rectangle for Region to join.
 */
#include "BandedArea.h"

#include <algorithm>

// The band count rounds up: 40 rows make 3 bands, the last of 8 rows.
BandedArea::BandedArea(QSize rasterSize)
    : width(std::max(0, rasterSize.width())), height(std::max(0, rasterSize.height())),
      spans(static_cast<std::size_t>((height + BandHeight - 1) / BandHeight))
{
}

void BandedArea::Add(const QRect& rect)
{
    const QRect part = rect & QRect(0, 0, width, height);
    if (part.isEmpty())
        return;
    const int right = part.left() + part.width();
    for (int band = part.top() / BandHeight; band <= part.bottom() / BandHeight; ++band) {
        Span& span = spans[static_cast<std::size_t>(band)];
        // An empty span can hold leftover bounds from Remove, so it is replaced, not merged.
        if (span.left >= span.right) {
            span = {part.left(), right};
        } else {
            span.left = std::min(span.left, part.left());
            span.right = std::max(span.right, right);
        }
    }
}

void BandedArea::Remove(const QRect& rect)
{
    const QRect part = rect & QRect(0, 0, width, height);
    if (part.isEmpty())
        return;
    const int right = part.left() + part.width();
    for (int band = part.top() / BandHeight; band <= part.bottom() / BandHeight; ++band) {
        const int top = band * BandHeight;
        const int bottom = std::min(height, top + BandHeight);
        if (part.top() > top || part.top() + part.height() < bottom)
            continue;
        Span& span = spans[static_cast<std::size_t>(band)];
        // From a span of 10 to 50, removing 0 to 20 leaves 20 to 50, removing 20 to 30 changes
        // nothing, and removing 5 to 60 leaves 60 to 5, which counts as empty.
        if (part.left() <= span.left)
            span.left = std::max(span.left, right);
        if (right >= span.right)
            span.right = std::min(span.right, part.left());
    }
}

QRect BandedArea::Band(int index) const
{
    const Span& span = spans[static_cast<std::size_t>(index)];
    if (span.left >= span.right)
        return {};
    const int top = index * BandHeight;
    return {span.left, top, span.right - span.left, std::min(height, top + BandHeight) - top};
}

bool BandedArea::IsEmpty() const
{
    return std::all_of(spans.begin(), spans.end(), [](const Span& span) { return span.left >= span.right; });
}

QRegion BandedArea::Region() const
{
    QRegion region;
    for (int band = 0; band < BandCount(); ++band)
        region += Band(band);
    return region;
}
