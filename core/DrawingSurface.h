#pragma once

#include "Types.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace core {

// The few drawing operations the program needs, in the manner of a raster
// canvas with a current position, a one-pixel pen and a white brush.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Later lines are drawn in this colour.
    virtual void SetPenColor(TColor color) = 0;

    // Sets the current position; draws nothing.
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;

    // Draws from the current position to (x, y), leaving out the pixel at (x, y),
    // and makes (x, y) the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;

    // Draws UTF-8 text with its top-left corner at (x, y), on the brush colour.
    virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;

    // Draws the connected segments through the points in their order.
    virtual void Polyline(std::span<const TPoint> points) = 0;

    // Fills the rectangle with the brush.
    virtual void FillRect(const TRect& rect) = 0;

protected:
    DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = default;
    DrawingSurface& operator=(const DrawingSurface&) = default;
};

} // namespace core
