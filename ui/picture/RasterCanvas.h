#pragma once

#include "BandedArea.h"
#include "DrawingSurface.h"

#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QRgb>

class QImage;
class QWidget;
class TextCache;

// The drawing surface over a raster picture, in the picture's own units (its
// device-independent pixels). Lines are solid, aliased and leave out their end;
// the brush is white and text is black in the font given. Drawing outside the
// raster is clipped.
//
// The picture holds one byte of grey per pixel: the program draws in black on
// white, with grey only in the edges of its text, and a grey raster takes a
// quarter of the memory of a colour one. A pen of another colour draws in its
// grey. When the canvas goes, the widget showing the picture
// (if any) is asked to repaint what the canvas changed.
//
// At any device pixel ratio r, everything lands on whole device pixels by one
// rule: the unit coordinate u starts at device pixel floor(u * r + 1/2). A line
// is as long as the units it covers, and across its direction it is
// max(1, floor(r + 1/2)) device pixels wide, the same for every line, so that
// ticks, axes and the figure's sides all look alike at 125 % as at 200 %. At
// whole ratios this is the unit's block of pixels; at 1 it is the pixel itself.
//
// Text is drawn from the given cache of rendered strings; without one, each
// string is rendered again on every call, with the same pixels.
//
// Given the picture's ink, the part that may hold anything but white, a white
// fill clears only that part: the rest is white already. The canvas keeps the
// ink up to date as it draws. It also keeps the part of the picture it has
// written to, its damage, and the widget repaints only that.
class RasterCanvas final : public core::DrawingSurface {
public:
    RasterCanvas(QImage& image, const QFont& font, TextCache* texts, BandedArea* ink = nullptr,
                 QWidget* view = nullptr);
    ~RasterCanvas() override;

    void SetPenColor(core::TColor color) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void Polyline(std::span<const core::TPoint> points) override;
    void FillRect(const core::TRect& rect) override;

    // The stroke width in device pixels at the given ratio.
    static int StrokeWidth(double devicePixelRatio);

    // The device pixels written to so far.
    const BandedArea& Damage() const { return damage; }

private:
    std::int64_t Device(std::int64_t unit) const;
    void DrawLine(QPoint from, QPoint to);
    void FillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, uchar shade);
    void Write(const QRect& rect, uchar shade);
    QRegion ViewRegion() const;
    void Blit(std::int64_t left, std::int64_t top, const QImage& source);

    QImage& image;
    uchar* pixels;
    qsizetype stride;
    double ratio;        // device pixels per unit
    int stroke;          // device pixels across a line
    std::int64_t unitsWide, unitsHigh;
    QFont font;
    TextCache* texts;
    BandedArea* ink;
    BandedArea damage;
    QWidget* view;
    uchar penShade = 0; // black
    QPoint penPosition;
};
