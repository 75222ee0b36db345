#pragma once

#include "DrawingSurface.h"

#include <QPainter>
#include <QRgb>
#include <QPoint>
#include <QRect>

class QImage;
class QWidget;
class TextCache;

// The drawing surface over a 32-bit raster picture. Lines are one unit wide,
// solid and aliased, and leave out their end pixel, as the plotting core expects;
// the brush is white and text is black in the font given. Drawing outside the
// raster is clipped. At more than one device pixel per unit, every unit covers
// its block of pixels. The painter is active for the canvas's lifetime; when the
// canvas goes, the widget showing the image (if any) is asked to repaint.
//
// Text is drawn from the given cache of rendered strings; without one, each
// string is laid out and rendered again on every call, with the same pixels.
class RasterCanvas final : public core::DrawingSurface {
public:
    RasterCanvas(QImage& image, const QFont& font, TextCache* texts, QWidget* view = nullptr);
    ~RasterCanvas() override;

    void SetPenColor(core::TColor color) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void Polyline(std::span<const core::TPoint> points) override;
    void FillRect(const core::TRect& rect) override;

private:
    void DrawLine(QPoint from, QPoint to);
    void SetPixel(std::int64_t x, std::int64_t y);

    QImage& image;
    uchar* pixels;
    qsizetype stride;
    qreal ratio;        // device pixels per unit
    QRect bounds;       // the image, in units
    QPainter painter;
    TextCache* texts;
    QWidget* view;
    QRgb penColour = 0xFF000000;
    QPoint penPosition;
};
