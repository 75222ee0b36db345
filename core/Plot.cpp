/*
 * Draws the plot through the DrawingSurface interface. DrawAxes only reads the origin from the
 * scene, while DrawFigure also rewrites the scene's ScreenPoints.
 */
#include "Plot.h"

#include "DrawingSurface.h"
#include "IntConvert.h"
#include "Scene.h"

namespace core {

void DrawAxes(DrawingSurface& surface, const Scene& scene, std::int32_t clientWidth,
              std::int32_t clientHeight)
{
    const std::int32_t cx = scene.CenterX;
    const std::int32_t cy = scene.CenterY;

    surface.SetPenColor(TColor::clBlack);
    surface.MoveTo(0, cy);
    surface.LineTo(clientWidth, cy);
    surface.MoveTo(cx, 0);
    surface.LineTo(cx, clientHeight);

    for (std::int32_t i = -TicksEachSide; i <= TicksEachSide; ++i) {
        const std::int32_t d = TickSpacing * i;

        surface.MoveTo(cx + d, cy - 5);
        surface.LineTo(cx + d, cy + 5);
        if (i != 0)
            surface.TextOut(cx + d - 5, cy + 10, IntToStr(i));

        // Positive values lie above the origin, where screen y is smaller.
        surface.MoveTo(cx + 5, cy - d);
        surface.LineTo(cx - 5, cy - d);
        // The label's sign is opposite to that of d: i = -7 gives d = -175, above the origin, so
        // the text is "7".
        if (i != 0)
            surface.TextOut(cx - 20, cy + d - 5, IntToStr(-i));
    }
}

void DrawFigure(DrawingSurface& surface, Scene& scene)
{
    surface.SetPenColor(TColor::clBlack);
    // Has to come before Polyline, which would otherwise draw the points of the previous angle or
    // scale.
    scene.TransformFigure();
    surface.Polyline(scene.ScreenPoints);
}

} // namespace core
