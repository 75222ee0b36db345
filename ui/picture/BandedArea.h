#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

// A part of a raster, kept coarse: the rows are cut into bands of BandHeight
// rows, and each band keeps one span of columns that covers everything of the
// part within it. Adding to it is cheap enough for every step of a line, and
// the region it stands for has no more rectangles than the raster has bands.
class BandedArea {
public:
    static constexpr int BandHeight = 16;

    BandedArea() = default;
    explicit BandedArea(QSize rasterSize);

    // Takes in the rectangle, clipped to the raster.
    void Add(const QRect& rect);

    // Leaves out the rectangle as far as the coarse shape allows: in each band
    // whose rows it covers wholly, the columns it covers at either end of the
    // band's span. What is left still covers everything that was added and not
    // covered by the rectangle.
    void Remove(const QRect& rect);

    // The bands, top to bottom: the rows of each band by the columns it keeps;
    // an empty rectangle where a band keeps nothing.
    int BandCount() const { return static_cast<int>(spans.size()); }
    QRect Band(int index) const;

    bool IsEmpty() const;
    QRegion Region() const;

private:
    struct Span {
        int left = 0;
        int right = 0; // just past the last column; empty when not past left
    };

    int width = 0;
    int height = 0;
    std::vector<Span> spans;
};
