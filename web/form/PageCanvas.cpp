#include "PageCanvas.h"

#include "LabelBoxes.h"

#include <algorithm>
#include <limits>

PageCanvas::PageCanvas(core::GreyImage pixels, double devicePixelRatio, core::TextRenderer* boxes,
                       core::BandedArea* pictureInk, std::vector<PageLabel>* pictureLabels)
    : core::Rasterizer(pixels, devicePixelRatio, boxes, pictureInk), labels(pictureLabels)
{
}

// Where the unit coordinate starts in device pixels, within the 32-bit range
// (a rectangle's far corner may lie beyond it).
std::int32_t PageCanvas::Device(std::int64_t unit) const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(DevicePixel(unit, DevicePixelRatio()),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void PageCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    Rasterizer::TextOut(x, y, text);
    // The box's size is rounded to device pixels apart from its corner, as
    // the rendered text is.
    const std::int32_t left = Device(x), top = Device(y);
    const core::TRect box{left, top, left + Device(LabelBoxes::Advance(text)), top + Device(LabelBoxes::LineHeight)};
    // A label written over another in the same place takes its place.
    std::erase_if(*labels, [&box](const PageLabel& label) { return label.Box == box; });
    labels->push_back({std::string(text), box});
}

void PageCanvas::FillRect(const core::TRect& rect)
{
    Rasterizer::FillRect(rect);
    const core::TRect filled{Device(rect.Left), Device(rect.Top), Device(rect.Right), Device(rect.Bottom)};
    std::erase_if(*labels,
                  [&filled](const PageLabel& label) { return core::Intersected(label.Box, filled) == label.Box; });
}
