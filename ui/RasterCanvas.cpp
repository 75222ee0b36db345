#include "RasterCanvas.h"

#include "TextCache.h"

#include <cstdlib>

#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace {

QColor ToQColor(core::TColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(color));
}

} // namespace

RasterCanvas::RasterCanvas(QImage& image, const QFont& font, TextCache* textCache, QWidget* widget)
    : painter(&image), texts(textCache), view(widget),
      bounds(QPoint(0, 0), image.deviceIndependentSize().toSize())
{
    // A flat cap is what makes Qt's one-pixel lines stop short of their end point.
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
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
    QPen pen = painter.pen();
    pen.setColor(ToQColor(color));
    painter.setPen(pen);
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

// Every pixel of the line from `from` to `to` except the one at `to`.
void RasterCanvas::DrawLine(QPoint from, QPoint to)
{
    if (from == to)
        return;

    // With a flat cap, Qt leaves out the end with the larger coordinate along the
    // line's major axis (x when |dx| >= |dy|), whichever way the line runs.
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    if (alongX ? dx > 0 : dy > 0) {
        painter.drawLine(from, to);
        return;
    }

    // Running the other way, a straight line covers the same pixels as the one a
    // pixel further along the axis, for which Qt leaves out the right end.
    const bool straight = dx == 0 || dy == 0;
    const bool roomToStep = (alongX ? from.x() : from.y()) < INT32_MAX;
    if (straight && roomToStep) {
        const QPoint step = alongX ? QPoint(1, 0) : QPoint(0, 1);
        painter.drawLine(from + step, to + step);
        return;
    }

    // Any other line: both ends drawn, the end pixel clipped away.
    painter.save();
    QPen pen = painter.pen();
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setClipRegion(QRegion(bounds) - QRegion(to.x(), to.y(), 1, 1));
    painter.drawLine(from, to);
    painter.restore();
}

void RasterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    // The text stands on an opaque box of the brush colour, as wide as its advance
    // and as high as the font's line.
    if (texts) {
        const TextCache::Entry& entry = texts->Lookup(text, painter.font());
        painter.fillRect(QRect(QPoint(x, y), entry.size), painter.brush());
        painter.drawStaticText(QPoint(x, y), entry.text);
    } else {
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics = painter.fontMetrics();
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), painter.brush());
        painter.drawText(QPoint(x, y + metrics.ascent()), string);
    }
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
