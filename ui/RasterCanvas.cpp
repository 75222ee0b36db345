#include "RasterCanvas.h"

#include "TextCache.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Lines are written straight into the image's pixels, which must be 32-bit and
// not shared with another image; the painter then starts on the same memory.
QImage& PrepareForPixels(QImage& image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace

RasterCanvas::RasterCanvas(QImage& target, const QFont& font, TextCache* textCache, QWidget* widget)
    : image(PrepareForPixels(target)), pixels(target.bits()), stride(target.bytesPerLine()),
      ratio(target.devicePixelRatio()), bounds(QPoint(0, 0), target.deviceIndependentSize().toSize()),
      painter(&target), texts(textCache), view(widget)
{
    painter.setBrush(Qt::white);
    painter.setFont(font);
}

RasterCanvas::~RasterCanvas()
{
    painter.end();
    if (view)
        view->update();
}

void RasterCanvas::SetPenColor(core::TColor color)
{
    penColour = 0xFF000000 | static_cast<QRgb>(color);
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

// Lines are rasterized here rather than by the painter: Qt's one-pixel lines
// leave out whichever end lies further right (or down), while a line here must
// leave out the end it runs to. Each step along the line's major axis sets the
// pixel nearest the true line; the steps outside the image are skipped without
// being walked, so a line from far outside costs no more than its visible part.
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
    const std::int64_t majorExtent = alongX ? bounds.width() : bounds.height();
    const std::int64_t minorExtent = alongX ? bounds.height() : bounds.width();

    // Step i lies at majorStart + direction * i; keep the steps inside the image.
    const std::int64_t first = std::max<std::int64_t>(0, direction > 0 ? -majorStart : majorStart - majorExtent + 1);
    const std::int64_t last = std::min<std::int64_t>(steps - 1, direction > 0 ? majorExtent - 1 - majorStart : majorStart);
    const double slope = static_cast<double>(minor) / static_cast<double>(steps);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t m = majorStart + direction * i;
        const std::int64_t n =
            minor == 0 ? minorStart : minorStart + static_cast<std::int64_t>(std::floor(static_cast<double>(i) * slope + 0.5));
        if (n >= 0 && n < minorExtent)
            alongX ? SetPixel(m, n) : SetPixel(n, m);
    }
}

// Sets the image pixels that cover the unit square at (x, y), which lies inside
// the image, to the pen's colour.
void RasterCanvas::SetPixel(std::int64_t x, std::int64_t y)
{
    if (ratio == 1.0) {
        reinterpret_cast<QRgb*>(pixels + y * stride)[x] = penColour;
        return;
    }
    const auto device = [this](std::int64_t unit) {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(unit) * ratio));
    };
    const std::int64_t right = std::min<std::int64_t>(device(x + 1), image.width());
    const std::int64_t bottom = std::min<std::int64_t>(device(y + 1), image.height());
    for (std::int64_t row = device(y); row < bottom; ++row)
        std::fill(reinterpret_cast<QRgb*>(pixels + row * stride) + device(x),
                  reinterpret_cast<QRgb*>(pixels + row * stride) + right, penColour);
}

void RasterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    // The text stands on an opaque box of the brush colour, as wide as its advance
    // and as high as the font's line.
    if (texts) {
        painter.drawImage(QPoint(x, y), texts->Lookup(text, painter.font(), image.devicePixelRatio()));
        return;
    }
    const QString string = QString::fromUtf8(text);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), painter.brush());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
}

void RasterCanvas::Polyline(std::span<const core::TPoint> points)
{
    // Segment by segment, so that each leaves out its end pixel and the next one
    // starts on it; Qt's own polyline would leave out some vertices altogether.
    for (std::size_t k = 1; k < points.size(); ++k)
        DrawLine(QPoint(points[k - 1].X, points[k - 1].Y), QPoint(points[k].X, points[k].Y));
}

void RasterCanvas::FillRect(const core::TRect& rect)
{
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                         painter.brush());
}
