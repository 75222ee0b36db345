#pragma once

// Pictures the window should show, drawn afresh, and checks on the picture it
// does show.

#include "Plot.h"
#include "RasterCanvas.h"
#include "Scene.h"
#include "TImage.h"

#include <QImage>
#include <QScreen>

#include <cmath>

namespace Pictures {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// The device pixel where the unit coordinate starts, by the canvas's rule.
inline int Device(int unit, qreal ratio)
{
    return static_cast<int>(std::floor(unit * ratio + 0.5));
}

// The picture's size in units.
inline QSize UnitSize(const QImage& picture)
{
    return picture.deviceIndependentSize().toSize();
}

// The colour of the unit pixel at (x, y): that of its first device pixel.
inline QRgb At(const QImage& picture, int x, int y)
{
    const qreal ratio = picture.devicePixelRatio();
    return picture.pixel(Device(x, ratio), Device(y, ratio));
}

// Whether every vertex of the figure has that colour in the picture. Vertices
// outside the picture are passed over.
inline bool AllVertices(const QImage& picture, const core::Figure& figure, QRgb colour)
{
    for (const core::TPoint p : figure)
        if (QRect(QPoint(0, 0), UnitSize(picture)).contains(p.X, p.Y) && At(picture, p.X, p.Y) != colour)
            return false;
    return true;
}

inline bool Shows(const QImage& picture, const core::Figure& figure)
{
    return AllVertices(picture, figure, Black);
}

inline bool ShowsNoneOf(const QImage& picture, const core::Figure& figure)
{
    return AllVertices(picture, figure, White);
}

// The picture of the laid-out window drawn afresh: the axes, and unless
// `axesOnly` the figure scaled by `factor` at track `position`; at the
// resolution of `screen`, if given, else of the primary screen.
inline QImage Expected(const QFont& font, std::int32_t factor, std::int32_t position, bool axesOnly = false,
                       QScreen* screen = nullptr)
{
    core::Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.ScaleFigure(factor);
    scene.SetAngleFromPosition(position);
    TImage image;
    if (screen)
        image.setScreen(screen);
    image.setFont(font);
    image.resize(689, 497);
    {
        auto canvas = image.Canvas();
        core::DrawAxes(canvas, scene, 722, 653);
        if (!axesOnly)
            core::DrawFigure(canvas, scene);
    }
    return image.Picture();
}

} // namespace Pictures
