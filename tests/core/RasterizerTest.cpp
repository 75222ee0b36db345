#include "Rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A white picture of the given size in device pixels.
struct Picture {
    Picture(std::int32_t pictureWidth, std::int32_t pictureHeight)
        : width(pictureWidth), height(pictureHeight),
          pixels(static_cast<std::size_t>(pictureWidth * pictureHeight), core::GreyWhite)
    {
    }

    core::GreyImage Image() { return {pixels.data(), width, width, height}; }
    bool Inked(std::int32_t x, std::int32_t y) const { return pixels[static_cast<std::size_t>(y * width + x)] == 0; }

    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint8_t> pixels;
};

constexpr std::int32_t Far = std::numeric_limits<std::int32_t>::max() - 1;

struct Leaving {
    const char* name;
    core::TPoint from;
    core::TPoint to;
};

// Each line runs out of the picture through one edge, alone, so that no
// other line can cover a pixel it leaves out: from the middle, and from far
// beyond the opposite edge. The middle row or column must be ink right up to
// the edge it leaves through.
const Leaving Lines[] = {
    {"rightwards from the middle", {10, 10}, {Far, 10}},
    {"leftwards from the middle", {10, 10}, {-Far, 10}},
    {"downwards from the middle", {10, 10}, {10, Far}},
    {"upwards from the middle", {10, 10}, {10, -Far}},
    {"rightwards across", {-Far, 10}, {Far, 10}},
    {"leftwards across", {Far, 10}, {-Far, 10}},
    {"downwards across", {10, -Far}, {10, Far}},
    {"upwards across", {10, Far}, {10, -Far}},
    {"leftwards to just beyond the edge", {10, 10}, {-1, 10}},
    {"upwards to just beyond the edge", {10, 10}, {10, -1}},
    {"rightwards to just beyond the edge", {10, 10}, {21, 10}},
    {"downwards to just beyond the edge", {10, 10}, {10, 21}},
};

} // namespace

// A picture 21 units square at each density: a line that leaves it covers
// every device pixel of its row or column from where it starts (or from the
// far edge) to the edge it leaves through, the pixel on that edge included.
TEST(Rasterizer, LinesLeavingThePictureReachItsEdgeInEveryDirection)
{
    for (const double ratio : {1.0, 1.5, 2.0, 3.0}) {
        const auto size = static_cast<std::int32_t>(core::Rasterizer::DevicePixel(21, ratio));
        const auto middle = static_cast<std::int32_t>(core::Rasterizer::DevicePixel(10, ratio));
        for (const Leaving& line : Lines) {
            SCOPED_TRACE(std::string(line.name) + " at " + std::to_string(ratio));
            Picture picture(size, size);
            {
                core::Rasterizer canvas(picture.Image(), ratio, nullptr);
                canvas.MoveTo(line.from.X, line.from.Y);
                canvas.LineTo(line.to.X, line.to.Y);
            }
            const bool alongX = line.from.Y == line.to.Y;
            const bool forwards = alongX ? line.to.X > line.from.X : line.to.Y > line.from.Y;
            const bool fromInside = (alongX ? line.from.X : line.from.Y) == 10;
            const std::int32_t begin = fromInside ? (forwards ? middle : 0) : 0;
            const std::int32_t end = fromInside ? (forwards ? size : middle + 1) : size;
            for (std::int32_t along = begin; along < end; ++along) {
                const bool inked = alongX ? picture.Inked(along, middle) : picture.Inked(middle, along);
                ASSERT_TRUE(inked) << "no ink at " << along << " along the line";
            }
        }
    }
}

// A line from inside the picture to a point just outside leaves out only
// that point, which is not in the picture: nothing beyond its start is drawn
// on the other side.
TEST(Rasterizer, ALineDrawsNothingBehindItsStart)
{
    Picture picture(21, 21);
    {
        core::Rasterizer canvas(picture.Image(), 1.0, nullptr);
        canvas.MoveTo(10, 10);
        canvas.LineTo(-Far, 10);
    }
    for (std::int32_t x = 11; x < 21; ++x)
        EXPECT_FALSE(picture.Inked(x, 10)) << x;
}
