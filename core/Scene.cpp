#include "Scene.h"

#include "Extended.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>

namespace core {
namespace {

using extended::Extended;

// Two's-complement wrap of a 64-bit value to its low 32 bits, without the
// undefined behaviour of signed overflow.
constexpr std::int32_t Low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Rounds to the nearest integer with ties going to the even neighbour, the same
// in every floating-point rounding mode. Values beyond the 64-bit range give the
// 64-bit minimum, as the x87 unit's integer store does.
std::int64_t RoundHalfEven(const Extended& value)
{
    using std::floor, std::fmod, std::ldexp;
    const Extended limit = ldexp(Extended(1), 63);
    if (!(value > -limit && value < limit))
        return INT64_MIN;
    const Extended below = floor(value);
    const Extended fraction = value - below;
    const Extended half = Extended(1) / 2;
    Extended rounded = below;
    if (fraction > half || (fraction == half && fmod(below, Extended(2)) != 0))
        rounded = below + 1;
    if (!(rounded < limit))
        return INT64_MIN;
    return static_cast<std::int64_t>(rounded);
}

constexpr std::int32_t TrackBarPositions = 11;

// The track bar's positions come back again and again, and where the extended
// type is software each cosine and sine takes 256-bit arithmetic (tens of
// microseconds here, far more under an emulator, where the checks against
// this machine's numbers spend most of their time on it): each of these
// positions is worked out once, when first asked for.
Angle TrackBarAngle(std::int32_t position)
{
    static std::array<std::once_flag, TrackBarPositions> once;
    static std::array<Angle, TrackBarPositions> angles{};
    const auto index = static_cast<std::size_t>(position);
    std::call_once(once[index], [&] { angles[index] = ComputeAngle(position); });
    return angles[index];
}

// The same eleven angles as the software extended type works them out (the
// cosine and sine correctly rounded; the core's tests hold the two together),
// for the web page: it turns the figure by its track bar alone, and so
// carries none of the 256-bit code (half its module) and runs none of it
// before its first picture. A desktop library may differ in the last bits
// of a half turn's sine (about 1e-19, a difference no pixel shows), and the
// desktop keeps its own.
constexpr std::array<Angle, TrackBarPositions> TrackBarAngles{{
    {0x1p+0, 0x0p+0},
    {0x1.9e3779b97f4a8p-1, 0x1.2cf2304755a5ep-1},
    {0x1.3c6ef372fe95p-2, 0x1.e6f0e134454ffp-1},
    {-0x1.3c6ef372fe95p-2, 0x1.e6f0e134454ffp-1},
    {-0x1.9e3779b97f4a8p-1, 0x1.2cf2304755a5ep-1},
    {-0x1p+0, 0x1.898cc51701b84p-63},
    {-0x1.9e3779b97f4a8p-1, -0x1.2cf2304755a5ep-1},
    {-0x1.3c6ef372fe95p-2, -0x1.e6f0e134454ffp-1},
    {0x1.3c6ef372fe95p-2, -0x1.e6f0e134454ffp-1},
    {0x1.9e3779b97f4a8p-1, -0x1.2cf2304755a5ep-1},
    {0x1p+0, -0x1.898cc51701b84p-62},
}};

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

Angle ComputeAngle(std::int32_t position)
{
    const Extended angle = Extended(position) * extended::TwentyPi() / Extended(100);
    return {static_cast<double>(extended::Cos(angle)), static_cast<double>(extended::Sin(angle))};
}

void Scene::SetAngleFromTrackBar(std::int32_t position)
{
    const Angle angle = TrackBarAngles[static_cast<std::size_t>(std::clamp(position, 0, TrackBarPositions - 1))];
    CosAngle = angle.Cos;
    SinAngle = angle.Sin;
}

void Scene::SetAngleFromPosition(std::int32_t position)
{
    const bool onTrackBar = position >= 0 && position < TrackBarPositions;
    const Angle angle = onTrackBar ? TrackBarAngle(position) : ComputeAngle(position);
    CosAngle = angle.Cos;
    SinAngle = angle.Sin;
}

void Scene::TransformFigure()
{
    const Extended cosAngle(CosAngle);
    const Extended sinAngle(SinAngle);
    for (std::size_t k = 0; k < FigurePoints.size(); ++k) {
        const Extended x(FigurePoints[k].X);
        const Extended y(FigurePoints[k].Y);
        const Extended screenX = x * cosAngle - y * sinAngle + Extended(CenterX);
        const Extended screenY = y * cosAngle + x * sinAngle + Extended(CenterY);
        ScreenPoints[k] = {Low32(RoundHalfEven(screenX)), Low32(RoundHalfEven(screenY))};
    }
}

} // namespace core
