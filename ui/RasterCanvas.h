#pragma once

#include "DrawingSurface.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

class QImage;
class QWidget;
class TextCache;

// The drawing surface over a raster picture. It paints with a one-pixel solid
// aliased pen that leaves out the end pixel of each line, as the plotting core
// expects, a white brush, and the font it is given. Drawing outside the raster
// is clipped. The painter is active for the canvas's lifetime; when the canvas
// goes, the widget showing the image (if any) is asked to repaint.
//
// Text is drawn from the given cache of laid-out strings; without one, each
// string is laid out again on every call, with the same pixels.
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

    QPainter painter;
    TextCache* texts;
    QWidget* view;
    QRect bounds; // the image, in drawing coordinates
    QPoint penPosition;
};
