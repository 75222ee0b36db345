/*
 * Puts the state of a drawn scene into Russian sentences. DescribeFigure takes the vertices from
 * ScreenPoints and computes no rotation itself, so Scene::TransformFigure must already have run
 * for the current angle and scale. Position and factor only feed the wording of the summary, which
 * the name and the full text both repeat.
 */
#include "PictureDescription.h"

#include "IntConvert.h"
#include "Plot.h"
#include "Scene.h"

#include <algorithm>

namespace core {
namespace {

const std::string Axes = "Оси координат X и Y с делениями от -" + IntToStr(TicksEachSide) + " до "
                         + IntToStr(TicksEachSide) + ".";

// A whole number of pixels in axis units, with a decimal comma and no trailing
// zeros: 70 pixels are "2,8". One unit is 25 pixels, so two decimals are exact.
std::string InAxisUnits(std::int64_t pixels)
{
    static_assert(TickSpacing == 25, "hundredths are exact only for a spacing that divides 100");
    // Works in whole hundredths: 30 pixels give 120, written "1,2", and 27 give 108, written
    // "1,08".
    const std::int64_t hundredths = pixels * (100 / TickSpacing);
    const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                                   : static_cast<std::uint64_t>(hundredths);
    // The sign is written apart because the whole part may be zero: -5 pixels give a magnitude of
    // 20, and 20 / 100 alone would lose the minus of "-0,2".
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

// "1 градус", "2 градуса", "5 градусов", with the number's own grammar.
std::string Degrees(std::int64_t degrees)
{
    // Two digits are needed because 11 to 14 break the last digit's rule: 72 takes "градуса", but
    // 612 takes "градусов".
    const std::int64_t lastTwo = (degrees < 0 ? -degrees : degrees) % 100;
    const std::int64_t last = lastTwo % 10;
    const char* word = "градусов";
    if (last == 1 && lastTwo != 11)
        word = "градус";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = "градуса";
    return std::to_string(degrees) + " " + word;
}

} // namespace

PictureDescription DescribeAxesOnly()
{
    const std::string summary = "Нарисованы только оси, фигуры нет.";
    return {"Координатная плоскость. " + summary, Axes + " " + summary, summary};
}

PictureDescription DescribeFigure(const Scene& scene, std::int32_t position, std::int32_t factor)
{
    const TPoint origin{scene.CenterX, scene.CenterY};
    // A factor of 0 puts every vertex on the origin, whatever the angle.
    const bool collapsed = std::all_of(scene.ScreenPoints.begin(), scene.ScreenPoints.end(),
                                       [origin](TPoint p) { return p == origin; });
    if (collapsed)
        return DescribeAxesOnly();

    const std::string summary = "Фигура повёрнута на " + Degrees(std::int64_t{position} * 36)
                                + " по часовой стрелке, масштаб " + IntToStr(factor) + ".";
    std::string text = Axes + " " + summary + " Вершины:";
    for (std::size_t k = 0; k < scene.ScreenPoints.size(); ++k) {
        const TPoint p = scene.ScreenPoints[k];
        text += k == 0 ? " (" : ", (";
        // Subtracting p.Y from the origin makes y grow upwards: at position 0 and factor 1, vertex
        // (50, 70) reads "(2; -2,8)".
        text += InAxisUnits(std::int64_t{p.X} - origin.X) + "; " + InAxisUnits(std::int64_t{origin.Y} - p.Y) + ")";
    }
    text += ".";
    return {"Координатная плоскость. " + summary, text, summary};
}

} // namespace core
