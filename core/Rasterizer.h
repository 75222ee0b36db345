#pragma once

#include "BandedArea.h"
#include "DrawingSurface.h"
#include "GreyImage.h"

#include <cstdint>

namespace core {

class TextRenderer;

// The drawing surface over a grey raster, in the picture's own units (its
// device-independent pixels). Lines are solid, aliased and leave out their end;
// the brush is white, and text comes from a renderer. Drawing outside the
// raster is clipped. A pen of any colour draws in its grey.
//
// At any device pixel ratio r, everything lands on whole device pixels by one
// rule: the unit coordinate u starts at device pixel floor(u * r + 1/2). A line
// is as long as the units it covers, and across its direction it is
// max(1, floor(r + 1/2)) device pixels wide, the same for every line, so that
// ticks, axes and the figure's sides all look alike at 125 % as at 200 %. At
// whole ratios this is the unit's block of pixels; at 1 it is the pixel itself.
//
// Given the picture's ink, the part that may hold anything but white, a white
// fill clears only that part: the rest is white already. The rasterizer keeps
// the ink up to date as it draws. It also keeps the part of the picture it has
// written to, its damage, for whoever shows the picture to copy that alone.
class Rasterizer : public DrawingSurface {
public:
    Rasterizer(GreyImage pixels, double devicePixelRatio, TextRenderer* texts, BandedArea* ink = nullptr);

    void SetPenColor(TColor color) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void Polyline(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;

    // The stroke width in device pixels at the given ratio.
    static int StrokeWidth(double devicePixelRatio);

    // Where the unit coordinate starts, in device pixels, at the given ratio.
    static std::int64_t DevicePixel(std::int64_t unit, double devicePixelRatio);

    // The grey a pen of this colour draws in.
    static std::uint8_t Grey(TColor color);

    // The device pixels written to so far.
    const BandedArea& Damage() const { return damage; }

    double DevicePixelRatio() const { return ratio; }

protected:
    // For a rasterizer whose renderer is made after it.
    void SetTextRenderer(TextRenderer* renderer) { texts = renderer; }

private:
    std::int64_t Device(std::int64_t unit) const { return DevicePixel(unit, ratio); }
    void DrawLine(TPoint from, TPoint to);
    void FillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, std::uint8_t shade);
    void Write(const TRect& rect, std::uint8_t shade);
    void Blit(std::int64_t left, std::int64_t top, ConstGreyImage source);

    GreyImage image;
    double ratio;        // device pixels per unit
    int stroke;          // device pixels across a line
    std::int64_t unitsWide, unitsHigh;
    TextRenderer* texts;
    BandedArea* ink;
    BandedArea damage;
    std::uint8_t penShade = 0; // black
    TPoint penPosition;
};

} // namespace core
