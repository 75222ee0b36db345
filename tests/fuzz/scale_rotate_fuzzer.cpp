// Scales and turns the figure with arbitrary 32-bit factors, positions and image
// sizes; the sanitizers catch undefined behaviour, the checks wrong results.

#include "Scene.h"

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
        const auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
        Check(scene.FigurePoints[k].X == wrap(std::int64_t{factor} * core::InitialFigure[k].X));
        Check(scene.FigurePoints[k].Y == wrap(std::int64_t{factor} * core::InitialFigure[k].Y));
    }

    scene.SetAngleFromPosition(position);
    Check(std::fabs(scene.CosAngle * scene.CosAngle + scene.SinAngle * scene.SinAngle - 1.0) < 1e-12);
    scene.TransformFigure();

    for (std::size_t k = 0; k < 5; ++k) {
        const core::TPoint f = scene.FigurePoints[k];
        const core::TPoint s = scene.ScreenPoints[k];
        if (position == 0) {
            const std::int64_t x = std::int64_t{f.X} + scene.CenterX;
            const std::int64_t y = std::int64_t{f.Y} + scene.CenterY;
            Check(s.X == static_cast<std::int32_t>(static_cast<std::uint32_t>(x)));
            Check(s.Y == static_cast<std::int32_t>(static_cast<std::uint32_t>(y)));
        }
        // Away from the 32-bit wrap, turning keeps every vertex's distance from
        // the origin to within the rounding to whole pixels.
        const bool small = std::abs(std::int64_t{f.X}) < (1 << 24) && std::abs(std::int64_t{f.Y}) < (1 << 24)
                           && std::abs(std::int64_t{scene.CenterX}) < (1 << 24)
                           && std::abs(std::int64_t{scene.CenterY}) < (1 << 24);
        if (small) {
            const double before = std::hypot(double(f.X), double(f.Y));
            const double after = std::hypot(double(s.X) - scene.CenterX, double(s.Y) - scene.CenterY);
            Check(std::fabs(after - before) <= 1.0);
        }
    }
    return 0;
}
