#include "Scene.h"

#include <cmath>

namespace core {
namespace {

// Extended precision carries the rotation's arithmetic. On x86-64 with GCC or
// Clang `long double` has a 64-bit mantissa; where it is plain double (MSVC,
// 64-bit ARM) the same steps run in double precision, which can move a result
// that lies within a few ulps of .5 to the other neighbour.
using Extended = long double;

// Twenty times pi, to the digits the angle computation is defined with.
constexpr Extended TwentyPi = 62.83185307179586477L;

// Two's-complement wrap of a 64-bit value to its low 32 bits, without the
// undefined behaviour of signed overflow.
constexpr std::int32_t Low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Rounds to the nearest integer with ties going to the even neighbour, the same
// in every floating-point rounding mode. Values beyond the 64-bit range give the
// 64-bit minimum, as the x87 unit's integer store does.
std::int64_t RoundHalfEven(Extended value)
{
    constexpr Extended Limit = 9223372036854775808.0L; // 2^63
    if (!(value > -Limit && value < Limit))
        return INT64_MIN;
    const Extended floor = std::floor(value);
    const Extended fraction = value - floor;
    Extended rounded = floor;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(floor, 2.0L) != 0.0L))
        rounded = floor + 1.0L;
    if (!(rounded < Limit))
        return INT64_MIN;
    return static_cast<std::int64_t>(rounded);
}

} // namespace

void Scene::SetCenter(std::int32_t width, std::int32_t height)
{
    CenterX = width / 2;
    CenterY = height / 2;
}

void Scene::ResetFigure()
{
    FigurePoints = InitialFigure;
    ScreenPoints = InitialFigure;
}

void Scene::ScaleFigure(std::int32_t factor)
{
    for (std::size_t k = 0; k < FigurePoints.size(); ++k) {
        FigurePoints[k].X = Low32(std::int64_t{factor} * InitialFigure[k].X);
        FigurePoints[k].Y = Low32(std::int64_t{factor} * InitialFigure[k].Y);
    }
}

void Scene::SetAngleFromPosition(std::int32_t position)
{
    const Extended angle = static_cast<Extended>(position) * TwentyPi / 100.0L;
    CosAngle = static_cast<double>(std::cos(angle));
    SinAngle = static_cast<double>(std::sin(angle));
}

void Scene::TransformFigure()
{
    const Extended cosAngle = CosAngle;
    const Extended sinAngle = SinAngle;
    for (std::size_t k = 0; k < FigurePoints.size(); ++k) {
        const Extended x = FigurePoints[k].X;
        const Extended y = FigurePoints[k].Y;
        const Extended screenX = x * cosAngle - y * sinAngle + CenterX;
        const Extended screenY = y * cosAngle + x * sinAngle + CenterY;
        ScreenPoints[k] = {Low32(RoundHalfEven(screenX)), Low32(RoundHalfEven(screenY))};
    }
}

} // namespace core
