#include "Extended.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

using core::Angle;
using core::ComputeAngle;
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

// Large factors at every position, where a step carried in double instead of
// extended precision moves a vertex by a pixel (position 3 or 8, factor 8911283,
// with the angle in double). The expected points come from screen_points.py
// beside this file, which works through the same steps in exact arithmetic,
// rounding each as the definition does.
TEST(Scene, LargeFactorsAtEveryPosition)
{
    struct Case {
        std::int32_t position;
        std::int32_t factor;
        Figure screen;
    };
    const Case cases[] = {
        {0, 8911283, {{{445564494, 623790058}, {1069354304, 623790058}, {1158467134, 267338738}, {534677324, 267338738}, {445564494, 623790058}}}},
        {0, -12345679, {{{-617283606, -864197282}, {-1481481136, -864197282}, {-1604937926, -370370122}, {-740740396, -370370122}, {-617283606, -864197282}}}},
        {1, 8911283, {{{-6185137, 766552842}, {498471420, 1133207292}, {780082043, 897211324}, {275425486, 530556873}, {-6185137, 766552842}}}},
        {1, -12345679, {{{8569701, -1061980643}, {-690580787, -1569943206}, {-1080723750, -1242994721}, {-381573262, -735032158}, {8569701, -1061980643}}}},
        {2, 8911283, {{{-455572125, 616518588}, {-262810473, 1209777952}, {103732257, 1184379774}, {-89029396, 591120411}, {-455572125, 616518588}}}},
        {2, -12345679, {{{631149805, -854123398}, {364098082, -1676024091}, {-143709703, -1640837490}, {123342021, -818936798}, {631149805, -854123398}}}},
        {3, 8911283, {{{-730945914, 230995284}, {-923707566, 824254648}, {-612239595, 1019155501}, {-419477942, 425896137}, {-730945914, 230995284}}}},
        {3, -12345679, {{{1012652267, -320019952}, {1279703990, -1141920644}, {848196698, -1411936013}, {581144975, -590035321}, {1012652267, -320019952}}}},
        {4, 8911283, {{{-727123076, -242760273}, {-1231779633, 123894178}, {-1094356598, 464648561}, {-589700041, 97994110}, {-727123076, -242760273}}}},
        {4, -12345679, {{{1007356113, 336320334}, {1706506601, -171642229}, {1516120921, -643722874}, {816970432, -135760311}, {1007356113, 336320334}}}},
        {5, 8911283, {{{-445563806, -623789562}, {-1069353616, -623789562}, {-1158466446, -267338242}, {-534676636, -267338242}, {-445563806, -623789562}}}},
        {5, -12345679, {{{617284294, 864197778}, {1481481824, 864197778}, {1604938614, 370370618}, {740741084, 370370618}, {617284294, 864197778}}}},
        {6, 8911283, {{{6185825, -766552346}, {-498470732, -1133206796}, {-780081355, -897210828}, {-275424798, -530556377}, {6185825, -766552346}}}},
        {6, -12345679, {{{-8569013, 1061981139}, {690581475, 1569943702}, {1080724438, 1242995217}, {381573950, 735032654}, {-8569013, 1061981139}}}},
        {7, 8911283, {{{455572813, -616518092}, {262811161, -1209777456}, {-103731569, -1184379278}, {89030084, -591119915}, {455572813, -616518092}}}},
        {7, -12345679, {{{-631149117, 854123894}, {-364097394, 1676024587}, {143710391, 1640837986}, {-123341333, 818937294}, {-631149117, 854123894}}}},
        {8, 8911283, {{{730946602, -230994788}, {923708254, -824254152}, {612240283, -1019155005}, {419478630, -425895641}, {730946602, -230994788}}}},
        {8, -12345679, {{{-1012651579, 320020448}, {-1279703302, 1141921140}, {-848196010, 1411936509}, {-581144287, 590035817}, {-1012651579, 320020448}}}},
        {9, 8911283, {{{727123764, 242760769}, {1231780321, -123893682}, {1094357286, -464648065}, {589700729, -97993614}, {727123764, 242760769}}}},
        {9, -12345679, {{{-1007355425, -336319838}, {-1706505913, 171642725}, {-1516120233, 643723370}, {-816969744, 135760807}, {-1007355425, -336319838}}}},
        {10, 8911283, {{{445564494, 623790058}, {1069354304, 623790058}, {1158467134, 267338738}, {534677324, 267338738}, {445564494, 623790058}}}},
        {10, -12345679, {{{-617283606, -864197282}, {-1481481136, -864197282}, {-1604937926, -370370122}, {-740740396, -370370122}, {-617283606, -864197282}}}},
    };
    for (const Case& c : cases) {
        Scene scene = StartScene(c.position);
        scene.ScaleFigure(c.factor);
        scene.TransformFigure();
        EXPECT_EQ(scene.ScreenPoints, c.screen) << "position " << c.position << ", factor " << c.factor;
    }
}

TEST(Scene, AngleIsThirtySixDegreesPerPosition)
{
    Scene scene;
    scene.SetAngleFromPosition(0);
    EXPECT_EQ(scene.CosAngle, 1.0);
    EXPECT_EQ(scene.SinAngle, 0.0);
    // The figure's direction, that is the angle up to whole turns: at half a
    // turn the sine is a tiny number of either sign, depending on how closely
    // the processor holds pi, and -180 degrees is the same turn as 180.
    for (std::int32_t position = 1; position <= 10; ++position) {
        scene.SetAngleFromPosition(position);
        const double degrees = std::atan2(scene.SinAngle, scene.CosAngle) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(degrees - position * 36.0, 360.0), 0.0, 1e-9) << "position " << position;
        EXPECT_NEAR(std::hypot(scene.CosAngle, scene.SinAngle), 1.0, 1e-15) << "position " << position;
    }
}

// A double's bits, so that 0.0 and -0.0 differ (std::bit_cast is not in
// every standard library the core is built with).
namespace {
std::uint64_t BitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

// The page's table holds the software extended type's angles to the last bit
// and the sign of a zero. A desktop's own library may differ from them only
// in the last bits of a half turn's sine (MinGW's does, by about 4e-21).
TEST(Scene, TrackBarTableHoldsTheComputedAngles)
{
    for (std::int32_t position = 0; position <= 10; ++position) {
        const Angle computed = ComputeAngle(position);
        Scene table;
        table.SetAngleFromTrackBar(position);
        if (core::extended::IsSoftware) {
            EXPECT_EQ(BitsOf(table.CosAngle), BitsOf(computed.Cos))
                << "position " << position << ": " << table.CosAngle << " against " << computed.Cos;
            EXPECT_EQ(BitsOf(table.SinAngle), BitsOf(computed.Sin))
                << "position " << position << ": " << table.SinAngle << " against " << computed.Sin;
        } else {
            EXPECT_NEAR(table.CosAngle, computed.Cos, 1e-18) << "position " << position;
            EXPECT_NEAR(table.SinAngle, computed.Sin, 1e-18) << "position " << position;
        }
    }
}

// Off the track bar's range its angles stop at the nearer end, while a
// position set directly turns the figure on.
TEST(Scene, TrackBarPositionsBeyondTheEndsAreTheEnds)
{
    const struct {
        std::int32_t position;
        std::int32_t end;
    } cases[] = {{-1, 0}, {INT32_MIN, 0}, {11, 10}, {INT32_MAX, 10}};
    for (const auto& c : cases) {
        Scene beyond;
        beyond.SetAngleFromTrackBar(c.position);
        Scene end;
        end.SetAngleFromTrackBar(c.end);
        EXPECT_EQ(BitsOf(beyond.CosAngle), BitsOf(end.CosAngle)) << "position " << c.position;
        EXPECT_EQ(BitsOf(beyond.SinAngle), BitsOf(end.SinAngle)) << "position " << c.position;
    }
    Scene eleven;
    eleven.SetAngleFromPosition(11);
    EXPECT_NEAR(eleven.CosAngle, ComputeAngle(1).Cos, 1e-15);
    EXPECT_NEAR(eleven.SinAngle, ComputeAngle(1).Sin, 1e-15);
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

    // The centre is added before the rounding: with an odd centre, rounding
    // first and adding it after would land on the other neighbour.
    scene.SetCenter(691, 495); // (345, 247)
    scene.TransformFigure();
    EXPECT_EQ(scene.ScreenPoints[0], (TPoint{346, 248})); // 345.5 -> 346, 248.5 -> 248
    EXPECT_EQ(scene.ScreenPoints[1], (TPoint{344, 246})); // 344.5 -> 344, 245.5 -> 246
    EXPECT_EQ(scene.ScreenPoints[2], (TPoint{348, 250})); // 347.5 -> 348, 250.5 -> 250
}
