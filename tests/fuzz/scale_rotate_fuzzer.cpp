// Scales and turns the figure with arbitrary 32-bit factors, positions and image
// sizes, and checks every result against an oracle worked out here on its own:
// integer arithmetic where the turn is a whole or a half turn, and otherwise the
// rotation formulas written again with the C library's rounding. The sanitizers
// catch undefined behaviour.

#include "Scene.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::int32_t Take(const std::uint8_t*& data, std::size_t& size)
{
    std::uint32_t value = 0;
    const std::size_t n = size < 4 ? size : 4;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return static_cast<std::int32_t>(value);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// A coordinate as the program must store it: the nearest integer, ties to even
// (the C library's rounding in the default mode), wrapped to 32 bits; past the
// 64-bit range the 64-bit minimum, whose low half is 0.
std::int32_t Stored(long double value)
{
    constexpr long double Limit = 9223372036854775808.0L; // 2^63
    const long double rounded = std::nearbyint(value);
    if (!(rounded > -Limit && rounded < Limit))
        return 0;
    return Wrap(static_cast<std::int64_t>(rounded));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int32_t factor = Take(data, size);
    const std::int32_t position = Take(data, size);
    const std::int32_t width = Take(data, size);
    const std::int32_t height = Take(data, size);

    core::Scene scene;
    scene.SetCenter(width, height);
    scene.ResetFigure();
    scene.ScaleFigure(factor);
    for (std::size_t k = 0; k < 5; ++k) {
        Check(scene.FigurePoints[k].X == Wrap(std::int64_t{factor} * core::InitialFigure[k].X));
        Check(scene.FigurePoints[k].Y == Wrap(std::int64_t{factor} * core::InitialFigure[k].Y));
    }
    const std::int64_t cx = width / 2;
    const std::int64_t cy = height / 2;
    Check(scene.CenterX == cx && scene.CenterY == cy);

    // 36 degrees a step, in extended precision, stored as doubles.
    const long double angle = static_cast<long double>(position) * 62.83185307179586477L / 100.0L;
    const double cosAngle = static_cast<double>(cosl(angle));
    const double sinAngle = static_cast<double>(sinl(angle));
    scene.SetAngleFromPosition(position);
    Check(scene.CosAngle == cosAngle && scene.SinAngle == sinAngle);

    // Clockwise on the screen (y down): the first steps of a turn move a point
    // on the positive x axis downwards.
    const int step = ((position % 10) + 10) % 10;
    if (step >= 1 && step <= 4)
        Check(sinAngle > 0);
    if (step >= 6)
        Check(sinAngle < 0);

    Check(std::fegetround() == FE_TONEAREST);
    scene.TransformFigure();
    for (std::size_t k = 0; k < 5; ++k) {
        const core::TPoint f = scene.FigurePoints[k];
        const core::TPoint s = scene.ScreenPoints[k];

        const long double x = static_cast<long double>(f.X);
        const long double y = static_cast<long double>(f.Y);
        Check(s.X == Stored(x * cosAngle - y * sinAngle + static_cast<long double>(cx)));
        Check(s.Y == Stored(y * cosAngle + x * sinAngle + static_cast<long double>(cy)));

        // A whole turn and a half turn in integers, where the sine left over
        // from the angle's rounding moves no coordinate by a quarter pixel.
        const bool whole = step == 0, half = step == 5;
        if ((whole || half) && std::fabs(cosAngle) == 1.0 && std::fabs(sinAngle) * 2147483648.0 < 0.25) {
            const std::int64_t sign = whole ? 1 : -1;
            Check(s.X == Wrap(sign * f.X + cx));
            Check(s.Y == Wrap(sign * f.Y + cy));
        }
    }
    return 0;
}
