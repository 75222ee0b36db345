#include "RasterCanvas.h"

#include "TextCache.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uchar White = 255;

// Everything is written straight into the image's pixels, one byte of grey
// each, and not shared with another image.
QImage& PrepareForPixels(QImage& image)
{
    if (image.format() != QImage::Format_Grayscale8)
        image.convertTo(QImage::Format_Grayscale8);
    return image;
}

} // namespace

int RasterCanvas::StrokeWidth(double devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + 0.5)));
}

RasterCanvas::RasterCanvas(QImage& target, const QFont& textFont, TextCache* textCache, BandedArea* pictureInk,
                           QWidget* widget)
    : image(PrepareForPixels(target)), pixels(target.bits()), stride(target.bytesPerLine()),
      ratio(target.devicePixelRatio()), stroke(StrokeWidth(ratio)),
      unitsWide(static_cast<std::int64_t>(std::ceil(target.width() / ratio))),
      unitsHigh(static_cast<std::int64_t>(std::ceil(target.height() / ratio))), font(textFont),
      texts(textCache), ink(pictureInk), damage(target.size()), view(widget)
{
    if (texts)
        texts->Use(font, ratio);
}

RasterCanvas::~RasterCanvas()
{
    if (view && !damage.IsEmpty())
        view->update(ViewRegion());
}

// The damage in the widget's units, rounded outwards. Qt takes the widget's
// area back to device pixels by rounding to the nearest, which keeps every
// bound on the far side of the damage's own.
QRegion RasterCanvas::ViewRegion() const
{
    QRegion units;
    for (int band = 0; band < damage.BandCount(); ++band) {
        const QRect device = damage.Band(band);
        if (device.isEmpty())
            continue;
        const int left = static_cast<int>(std::floor(device.left() / ratio));
        const int top = static_cast<int>(std::floor(device.top() / ratio));
        const int right = static_cast<int>(std::ceil((device.left() + device.width()) / ratio));
        const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / ratio));
        units += QRect(left, top, right - left, bottom - top);
    }
    return units;
}

std::int64_t RasterCanvas::Device(std::int64_t unit) const
{
    if (ratio == 1.0)
        return unit;
    return static_cast<std::int64_t>(std::floor(static_cast<double>(unit) * ratio + 0.5));
}

void RasterCanvas::SetPenColor(core::TColor color)
{
    penShade = static_cast<uchar>(qGray(static_cast<QRgb>(color)));
}

void RasterCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    penPosition = QPoint(x, y);
}

void RasterCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    DrawLine(penPosition, QPoint(x, y));
    penPosition = QPoint(x, y);
}

// Lines are rasterized here rather than by a painter: Qt's one-pixel lines
// leave out whichever end lies further right (or down), while a line here must
// leave out the end it runs to. Each step along the line's major axis takes the
// unit nearest the true line; the steps outside the image are skipped without
// being walked, so a line from far outside costs no more than its visible part.
// A step covers its unit's device pixels along the line and the stroke width
// across it.
void RasterCanvas::DrawLine(QPoint from, QPoint to)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    if (dx == 0 && dy == 0)
        return;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    const std::int64_t steps = std::abs(major);
    const std::int64_t direction = major > 0 ? 1 : -1;
    const std::int64_t majorStart = alongX ? from.x() : from.y();
    const std::int64_t minorStart = alongX ? from.y() : from.x();
    const std::int64_t majorExtent = alongX ? unitsWide : unitsHigh;
    const std::int64_t minorExtent = alongX ? unitsHigh : unitsWide;

    // Step i lies at majorStart + direction * i; keep the steps inside the image.
    const std::int64_t first = std::max<std::int64_t>(0, direction > 0 ? -majorStart : majorStart - majorExtent + 1);
    const std::int64_t last = std::min<std::int64_t>(steps - 1, direction > 0 ? majorExtent - 1 - majorStart : majorStart);
    if (first > last)
        return;

    const auto draw = [&](std::int64_t majorFrom, std::int64_t majorTo, std::int64_t n) {
        // Units majorFrom..majorTo (inclusive, in either order) at minor unit n.
        if (n < 0 || n >= minorExtent)
            return;
        const std::int64_t low = Device(std::min(majorFrom, majorTo));
        const std::int64_t high = Device(std::max(majorFrom, majorTo) + 1);
        const std::int64_t across = Device(n);
        if (alongX)
            FillDevice(low, across, high, across + stroke, penShade);
        else
            FillDevice(across, low, across + stroke, high, penShade);
    };

    if (minor == 0) {
        draw(majorStart + direction * first, majorStart + direction * last, minorStart);
        return;
    }
    const double slope = static_cast<double>(minor) / static_cast<double>(steps);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t m = majorStart + direction * i;
        draw(m, m, minorStart + static_cast<std::int64_t>(std::floor(static_cast<double>(i) * slope + 0.5)));
    }
}

// Fills the device pixels from (left, top) to just before (right, bottom),
// clipped to the image.
void RasterCanvas::FillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                              uchar shade)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, image.width());
    bottom = std::min<std::int64_t>(bottom, image.height());
    if (left >= right || top >= bottom)
        return;
    const QRect rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
    if (shade == White && ink) {
        // Only the ink needs clearing.
        for (int band = rect.top() / BandedArea::BandHeight; band <= rect.bottom() / BandedArea::BandHeight; ++band)
            Write(ink->Band(band) & rect, White);
        ink->Remove(rect);
        return;
    }
    Write(rect, shade);
    if (ink)
        ink->Add(rect);
}

void RasterCanvas::Write(const QRect& rect, uchar shade)
{
    if (rect.isEmpty())
        return;
    for (int row = rect.top(); row <= rect.bottom(); ++row)
        std::memset(pixels + row * stride + rect.left(), shade, static_cast<std::size_t>(rect.width()));
    damage.Add(rect);
}

// Copies the source's pixels to the image with its top-left corner at the
// given device pixel, clipped to the image.
void RasterCanvas::Blit(std::int64_t left, std::int64_t top, const QImage& source)
{
    const std::int64_t fromX = std::max<std::int64_t>(0, -left);
    const std::int64_t toX = std::min<std::int64_t>(source.width(), image.width() - left);
    const std::int64_t fromY = std::max<std::int64_t>(0, -top);
    const std::int64_t toY = std::min<std::int64_t>(source.height(), image.height() - top);
    if (fromX >= toX || fromY >= toY)
        return;
    for (std::int64_t y = fromY; y < toY; ++y) {
        const uchar* in = source.constScanLine(static_cast<int>(y));
        uchar* out = pixels + (top + y) * stride;
        std::copy(in + fromX, in + toX, out + left + fromX);
    }
    const QRect written(static_cast<int>(left + fromX), static_cast<int>(top + fromY), static_cast<int>(toX - fromX),
                        static_cast<int>(toY - fromY));
    damage.Add(written);
    if (ink)
        ink->Add(written);
}

void RasterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    // The text stands on an opaque box of the brush colour, as wide as its advance
    // and as high as the font's line, rendered at the device's own resolution.
    if (texts) {
        Blit(Device(x), Device(y), texts->Lookup(text));
        return;
    }
    Blit(Device(x), Device(y), TextCache::Render(text, font, ratio));
}

void RasterCanvas::Polyline(std::span<const core::TPoint> points)
{
    // Segment by segment, so that each leaves out its end pixel and the next one
    // starts on it.
    for (std::size_t k = 1; k < points.size(); ++k)
        DrawLine(QPoint(points[k - 1].X, points[k - 1].Y), QPoint(points[k].X, points[k].Y));
}

void RasterCanvas::FillRect(const core::TRect& rect)
{
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        FillDevice(Device(rect.Left), Device(rect.Top), Device(rect.Right), Device(rect.Bottom), White);
}
