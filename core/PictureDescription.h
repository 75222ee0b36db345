#pragma once

#include <cstdint>
#include <string>

namespace core {

struct Scene;

// What the picture shows, in words, for assistive technologies: a sentence that
// sums up what changes from one picture to the next, a name that leads with it,
// and a fuller description with the axes and the vertices; in Russian like the
// window's captions, UTF-8.
struct PictureDescription {
    std::string Name;
    std::string Description;
    std::string Summary;

    friend bool operator==(const PictureDescription&, const PictureDescription&) = default;
};

// The axes alone.
PictureDescription DescribeAxesOnly();

// The axes and the figure as last drawn (the scene's screen points), turned by
// `position` steps of 36 degrees and scaled by `factor`. The vertices are given
// in axis units: pixels from the origin over the tick spacing, y growing
// upwards. A figure of zero size is described as the axes alone.
PictureDescription DescribeFigure(const Scene& scene, std::int32_t position, std::int32_t factor);

} // namespace core
