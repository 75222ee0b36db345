#include "RasterCanvas.h"

#include "TextCache.h"

#include <QImage>
#include <QVarLengthArray>
#include <QWidget>

namespace {

QColor ToQColor(core::TColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(color));
}

} // namespace

RasterCanvas::RasterCanvas(QImage& image, const QFont& font, TextCache& textCache, QWidget* widget)
    : painter(&image), texts(textCache), view(widget)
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
    const QPoint end(x, y);
    if (end != penPosition)
        painter.drawLine(penPosition, end);
    penPosition = end;
}

void RasterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    const TextCache::Entry& entry = texts.Lookup(text, painter.font());
    // The text stands on an opaque box of the brush colour, as wide as its advance
    // and as high as the font's line.
    painter.fillRect(QRect(QPoint(x, y), entry.size), painter.brush());
    painter.drawStaticText(QPoint(x, y), entry.text);
}

void RasterCanvas::Polyline(std::span<const core::TPoint> points)
{
    QVarLengthArray<QPoint, 8> qpoints;
    for (const core::TPoint& p : points)
        qpoints.append(QPoint(p.X, p.Y));
    painter.drawPolyline(qpoints.constData(), static_cast<int>(qpoints.size()));
}

void RasterCanvas::FillRect(const core::TRect& rect)
{
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        painter.fillRect(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                         painter.brush());
}
