#include "PictureDescription.h"
#include "Scene.h"

#include <gtest/gtest.h>

#include <string>

using core::DescribeAxesOnly;
using core::DescribeFigure;

namespace {

core::Scene SceneAt(std::int32_t position, std::int32_t factor)
{
    core::Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.ScaleFigure(factor);
    scene.SetAngleFromPosition(position);
    scene.TransformFigure();
    return scene;
}

const std::string Axes = "Оси координат X и Y с делениями от -7 до 7.";

} // namespace

TEST(PictureDescription, AxesAlone)
{
    EXPECT_EQ(DescribeAxesOnly().Name, "Координатная плоскость. Нарисованы только оси, фигуры нет.");
    EXPECT_EQ(DescribeAxesOnly().Description, Axes + " Нарисованы только оси, фигуры нет.");
    EXPECT_EQ(DescribeAxesOnly().Summary, "Нарисованы только оси, фигуры нет.");
}

// Vertices in axis units with y up, worked out by hand from the screen points.
TEST(PictureDescription, FigureWithAngleFactorAndVertices)
{
    struct Case {
        std::int32_t position;
        std::int32_t factor;
        std::string figure;
    };
    const Case cases[] = {
        {0, 1, "Фигура повёрнута на 0 градусов по часовой стрелке, масштаб 1. Вершины: (2; -2,8), (4,8; -2,8), "
               "(5,2; -1,2), (2,4; -1,2), (2; -2,8)."},
        // (343, 334) is 1 pixel left of the origin and 86 below it.
        {1, 1, "Фигура повёрнута на 36 градусов по часовой стрелке, масштаб 1. Вершины: (-0,04; -3,44), "
               "(2,24; -5,08), (3,52; -4,04), (1,24; -2,4), (-0,04; -3,44)."},
        {2, 1, "Фигура повёрнута на 72 градуса по часовой стрелке, масштаб 1."},
        {5, 2, "Фигура повёрнута на 180 градусов по часовой стрелке, масштаб 2. Вершины: (-4; 5,6), (-9,6; 5,6), "
               "(-10,4; 2,4), (-4,8; 2,4), (-4; 5,6)."},
        {0, -1, "масштаб -1. Вершины: (-2; 2,8),"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const core::PictureDescription text = DescribeFigure(SceneAt(c.position, c.factor), c.position, c.factor);
        EXPECT_EQ(text.Name, "Координатная плоскость. " + text.Summary);
        EXPECT_EQ(text.Description.rfind(Axes + " ", 0), 0u);
        EXPECT_NE(text.Description.find(c.figure), std::string::npos) << text.Description;
        EXPECT_NE(text.Description.find(text.Summary), std::string::npos);
        EXPECT_EQ(text.Summary.find("Вершины"), std::string::npos);
    }
}

// The degree phrase at each of the track bar's eleven positions, with the noun in
// the form Russian gives it after that number.
TEST(PictureDescription, DegreesAgreeWithTheirNumberAtEveryPosition)
{
    const char* const phrases[] = {
        "0 градусов",   "36 градусов",  "72 градуса",   "108 градусов", "144 градуса",  "180 градусов",
        "216 градусов", "252 градуса",  "288 градусов", "324 градуса",  "360 градусов",
    };
    for (std::int32_t position = 0; position <= 10; ++position)
        EXPECT_EQ(DescribeFigure(SceneAt(position, 1), position, 1).Summary,
                  std::string("Фигура повёрнута на ") + phrases[position] + " по часовой стрелке, масштаб 1.")
            << "position " << position;
}

// A figure collapsed onto the origin is no figure to speak of.
TEST(PictureDescription, ZeroSizeFigureIsTheAxesAlone)
{
    EXPECT_EQ(DescribeFigure(SceneAt(3, 0), 3, 0), DescribeAxesOnly());
}

// Coordinates far outside the picture, and the 32-bit extremes, still read as
// exact numbers.
TEST(PictureDescription, ExtremeCoordinates)
{
    core::Scene scene = SceneAt(0, 1);
    scene.ScreenPoints = {{{INT32_MIN, INT32_MAX}, {344, 248}, {344, 248}, {344, 248}, {344, 248}}};
    const std::string text = DescribeFigure(scene, 0, 1).Description;
    EXPECT_NE(text.find("(-85899359,68; -85899335,96), (0; 0)"), std::string::npos) << text;
}
