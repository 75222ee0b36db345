#pragma once

#include <cstdint>

namespace core {

class DrawingSurface;
struct Scene;

// Distance between neighbouring ticks, and the ticks each side of the origin.
inline constexpr std::int32_t TickSpacing = 25;
inline constexpr std::int32_t TicksEachSide = 7;

// Draws both axes through the scene's origin with their ticks and labels. The
// axis lines run from the surface's left and top edges to the given client size.
// Nothing is erased first.
void DrawAxes(DrawingSurface& surface, const Scene& scene, std::int32_t clientWidth,
              std::int32_t clientHeight);

// Transforms the figure for the scene's current angle and draws its outline.
void DrawFigure(DrawingSurface& surface, Scene& scene);

} // namespace core
