#include "Scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

using core::Figure;
using core::Scene;
using core::TPoint;

namespace {

// The scene as the window sets it up: origin in the middle of the 689 x 497 image.
Scene StartScene(std::int32_t position = 0)
{
    Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.SetAngleFromPosition(position);
    scene.TransformFigure();
    return scene;
}

std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

TEST(Scene, StartsAtZero)
{
    const Scene scene;
    EXPECT_EQ(scene.CenterX, 0);
    EXPECT_EQ(scene.CenterY, 0);
    EXPECT_EQ(scene.CosAngle, 0.0);
    EXPECT_EQ(scene.SinAngle, 0.0);
    EXPECT_EQ(scene.FigurePoints, Figure{});
    EXPECT_EQ(scene.ScreenPoints, Figure{});
}

TEST(Scene, CenterIsHalfTheImageTruncated)
{
    struct Case {
        std::int32_t width, height, x, y;
    };
    for (const Case c : {Case{689, 497, 344, 248}, Case{690, 498, 345, 249}, Case{1, 0, 0, 0},
                         Case{-3, -5, -1, -2}, Case{INT_MAX, INT_MIN, 1073741823, -1073741824}}) {
        Scene scene;
        scene.SetCenter(c.width, c.height);
        EXPECT_EQ(scene.CenterX, c.x) << c.width;
        EXPECT_EQ(scene.CenterY, c.y) << c.height;
    }
}

TEST(Scene, ResetGivesTheInitialParallelogramInBothArrays)
{
    Scene scene;
    scene.ScaleFigure(7);
    scene.ResetFigure();
    const Figure initial{{{50, 70}, {120, 70}, {130, 30}, {60, 30}, {50, 70}}};
    EXPECT_EQ(scene.FigurePoints, initial);
    EXPECT_EQ(scene.ScreenPoints, initial);
}

TEST(Scene, ScreenPointsForEveryTrackPosition)
{
    struct Case {
        std::int32_t position;
        Figure screen;
    };
    const Case cases[] = {
        {0, {{{394, 318}, {464, 318}, {474, 278}, {404, 278}, {394, 318}}}},
        {1, {{{343, 334}, {400, 375}, {432, 349}, {375, 308}, {343, 334}}}},
        {3, {{{262, 274}, {240, 340}, {275, 362}, {297, 296}, {262, 274}}}},
        {5, {{{294, 178}, {224, 178}, {214, 218}, {284, 218}, {294, 178}}}},
        {8, {{{426, 222}, {448, 156}, {413, 134}, {391, 200}, {426, 222}}}},
        {10, {{{394, 318}, {464, 318}, {474, 278}, {404, 278}, {394, 318}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartScene(c.position).ScreenPoints, c.screen) << "position " << c.position;
}

TEST(Scene, AngleIsThirtySixDegreesPerPosition)
{
    Scene scene;
    scene.SetAngleFromPosition(0);
    EXPECT_EQ(scene.CosAngle, 1.0);
    EXPECT_EQ(scene.SinAngle, 0.0);
    for (std::int32_t position = 1; position <= 10; ++position) {
        scene.SetAngleFromPosition(position);
        const double degrees = std::atan2(scene.SinAngle, scene.CosAngle) * 180.0 / std::numbers::pi;
        const double expected = position * 36.0 > 180.0 ? position * 36.0 - 360.0 : position * 36.0;
        EXPECT_NEAR(degrees, expected, 1e-9) << "position " << position;
    }
}

TEST(Scene, ScalingMultipliesTheInitialFigure)
{
    Scene scene = StartScene();
    scene.ScaleFigure(2);
    scene.TransformFigure();
    EXPECT_EQ(scene.FigurePoints, (Figure{{{100, 140}, {240, 140}, {260, 60}, {120, 60}, {100, 140}}}));
    EXPECT_EQ(scene.ScreenPoints, (Figure{{{444, 388}, {584, 388}, {604, 308}, {464, 308}, {444, 388}}}));

    // Factors do not accumulate: 2 then 3 is 3 times the initial figure, not 6.
    scene.ScaleFigure(3);
    EXPECT_EQ(scene.FigurePoints, (Figure{{{150, 210}, {360, 210}, {390, 90}, {180, 90}, {150, 210}}}));

    // 1 restores the initial figure; scaling leaves the angle and the origin alone.
    scene.SetAngleFromPosition(3);
    scene.ScaleFigure(1);
    EXPECT_EQ(scene.FigurePoints, core::InitialFigure);
    EXPECT_EQ(scene.CenterX, 344);
    EXPECT_EQ(scene.CenterY, 248);
    scene.TransformFigure();
    EXPECT_EQ(scene.ScreenPoints, StartScene(3).ScreenPoints);
}

TEST(Scene, FactorZeroCollapsesOntoTheOriginAtEveryPosition)
{
    for (std::int32_t position = 0; position <= 10; ++position) {
        Scene scene = StartScene(position);
        scene.ScaleFigure(0);
        scene.TransformFigure();
        EXPECT_EQ(scene.FigurePoints, Figure{});
        for (const TPoint p : scene.ScreenPoints)
            EXPECT_EQ(p, (TPoint{344, 248})) << "position " << position;
    }
}

TEST(Scene, NegativeFactorMirrorsThroughTheOrigin)
{
    Scene scene = StartScene();
    scene.ScaleFigure(-1);
    scene.TransformFigure();
    EXPECT_EQ(scene.ScreenPoints, (Figure{{{294, 178}, {224, 178}, {214, 218}, {284, 218}, {294, 178}}}));
    EXPECT_EQ(scene.ScreenPoints, StartScene(5).ScreenPoints);
}

// Products wrap at 32 bits, and screen coordinates beyond the 32-bit range keep
// their low 32 bits. At positions 0 and 10 the rotation is the identity and at 5
// it is a half turn, so the expected points follow from integer arithmetic alone.
TEST(Scene, ExtremeFactorsWrapWithoutUndefinedBehaviour)
{
    const std::int32_t factors[] = {INT_MIN, INT_MIN + 1, -1073741825, -65536, 65536,
                                    1073741825, INT_MAX - 1, INT_MAX};
    for (const std::int32_t factor : factors) {
        Scene scene = StartScene();
        scene.ScaleFigure(factor);
        for (std::size_t k = 0; k < 5; ++k) {
            ASSERT_EQ(scene.FigurePoints[k].X, Wrap(std::int64_t{factor} * core::InitialFigure[k].X));
            ASSERT_EQ(scene.FigurePoints[k].Y, Wrap(std::int64_t{factor} * core::InitialFigure[k].Y));
        }
        for (const std::int32_t position : {0, 5, 10}) {
            scene.SetAngleFromPosition(position);
            scene.TransformFigure();
            const std::int64_t sign = position == 5 ? -1 : 1;
            for (std::size_t k = 0; k < 5; ++k) {
                const TPoint f = scene.FigurePoints[k];
                EXPECT_EQ(scene.ScreenPoints[k].X, Wrap(sign * f.X + 344)) << factor << " @" << position;
                EXPECT_EQ(scene.ScreenPoints[k].Y, Wrap(sign * f.Y + 248)) << factor << " @" << position;
            }
        }
    }
}

TEST(Scene, ExtremeValuesGiveKnownPatterns)
{
    Scene scene = StartScene();
    // Every initial coordinate is even, so the most negative factor wraps them all
    // to zero, and the largest one (2^31 - 1) acts as -1.
    scene.ScaleFigure(INT_MIN);
    EXPECT_EQ(scene.FigurePoints, Figure{});
    scene.ScaleFigure(INT_MAX);
    EXPECT_EQ(scene.FigurePoints[0], (TPoint{-50, -70}));

    // 2^30 + 1 puts the top bit into every coordinate; turned by half a turn the
    // first vertex lands beyond 2^31 and keeps its low 32 bits.
    scene.ScaleFigure(1073741825);
    EXPECT_EQ(scene.FigurePoints[0], (TPoint{-2147483598, -2147483578}));
    scene.SetAngleFromPosition(5);
    scene.TransformFigure();
    EXPECT_EQ(scene.ScreenPoints[0], (TPoint{-2147483354, -2147483470}));
}

// Far outside the track bar's range the angle is still a rotation: every vertex
// keeps its distance from the origin, to within the rounding to whole pixels.
TEST(Scene, ExtremePositionsStillRotate)
{
    for (const std::int32_t position : {INT_MIN, INT_MIN + 1, -1, 11, 1000003, INT_MAX}) {
        Scene scene = StartScene(position);
        for (std::size_t k = 0; k < 5; ++k) {
            const double radius = std::hypot(core::InitialFigure[k].X, core::InitialFigure[k].Y);
            const double distance = std::hypot(scene.ScreenPoints[k].X - 344, scene.ScreenPoints[k].Y - 248);
            EXPECT_NEAR(distance, radius, 1.0) << "position " << position;
        }
        EXPECT_NEAR(scene.CosAngle * scene.CosAngle + scene.SinAngle * scene.SinAngle, 1.0, 1e-12);
    }
}

// Coordinates exactly halfway between two pixels go to the even neighbour.
TEST(Scene, HalfwayRoundsToEven)
{
    Scene scene;
    scene.FigurePoints = {{{1, 3}, {-1, -3}, {5, 7}, {0, 0}, {1, 3}}};
    scene.CosAngle = 0.5;
    scene.SinAngle = 0.0;
    scene.TransformFigure();
    EXPECT_EQ(scene.ScreenPoints[0], (TPoint{0, 2}));   // 0.5 -> 0, 1.5 -> 2
    EXPECT_EQ(scene.ScreenPoints[1], (TPoint{0, -2}));  // -0.5 -> 0, -1.5 -> -2
    EXPECT_EQ(scene.ScreenPoints[2], (TPoint{2, 4}));   // 2.5 -> 2, 3.5 -> 4
}
