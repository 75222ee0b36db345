#pragma once

#include "Types.h"

#include <array>
#include <cstdint>

namespace core {

// The figure's five vertices in drawing order; the last repeats the first to close the outline.
using Figure = std::array<TPoint, 5>;

// The parallelogram the program starts with, relative to the origin.
inline constexpr Figure InitialFigure{{{50, 70}, {120, 70}, {130, 30}, {60, 30}, {50, 70}}};

// The cosine and sine of `position` times 36 degrees, worked out in extended
// precision and rounded to double.
struct Angle {
    double Cos;
    double Sin;
};
Angle ComputeAngle(std::int32_t position);

// Everything the picture depends on apart from the axes: where the origin lies,
// how far the figure is turned, the figure as scaled, and its last computed
// positions on the drawing surface. All values start at zero.
struct Scene {
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
    double CosAngle = 0.0;
    double SinAngle = 0.0;
    Figure FigurePoints{};
    Figure ScreenPoints{};

    // Puts the origin at the middle of an image of the given size (halves truncated).
    void SetCenter(std::int32_t width, std::int32_t height);

    // Restores the initial figure.
    void ResetFigure();

    // Makes every vertex `factor` times its initial value. Factors never accumulate:
    // each call starts again from the initial figure. Products wrap at 32 bits.
    void ScaleFigure(std::int32_t factor);

    // Turns the figure by 36 degrees per track position, clockwise on the screen.
    void SetAngleFromPosition(std::int32_t position);

    // The same for the track bar's own positions, 0 to 10, with the angles
    // taken from a table of the software extended type's values and nothing
    // computed: a position beyond either end counts as that end.
    void SetAngleFromTrackBar(std::int32_t position);

    // Rotates the figure about the origin and fills ScreenPoints.
    void TransformFigure();
};

} // namespace core
