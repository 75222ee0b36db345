#include "RasterCanvas.h"

#include <QImage>
#include <QWidget>

#include <cmath>

namespace {

// Everything is written straight into the image's pixels, one byte of grey
// each, and not shared with another image.
core::GreyImage PixelsOf(QImage& image)
{
    if (image.format() != QImage::Format_Grayscale8)
        image.convertTo(QImage::Format_Grayscale8);
    return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

} // namespace

RasterCanvas::RasterCanvas(QImage& target, const QFont& font, TextCache* cache, core::BandedArea* pictureInk,
                           QWidget* widget)
    : core::Rasterizer(PixelsOf(target), target.devicePixelRatio(), nullptr, pictureInk), view(widget)
{
    if (!cache)
        cache = &ownTexts.emplace();
    cache->Use(font, target.devicePixelRatio());
    SetTextRenderer(cache);
}

RasterCanvas::~RasterCanvas()
{
    if (view && !Damage().IsEmpty())
        view->update(ViewRegion());
}

// The damage in the widget's units, rounded outwards. Qt takes the widget's
// area back to device pixels by rounding to the nearest, which keeps every
// bound on the far side of the damage's own.
QRegion RasterCanvas::ViewRegion() const
{
    const double perUnit = DevicePixelRatio();
    QRegion units;
    for (int band = 0; band < Damage().BandCount(); ++band) {
        const core::TRect device = Damage().Band(band);
        if (core::IsEmpty(device))
            continue;
        const int left = static_cast<int>(std::floor(device.Left / perUnit));
        const int top = static_cast<int>(std::floor(device.Top / perUnit));
        const int right = static_cast<int>(std::ceil(device.Right / perUnit));
        const int bottom = static_cast<int>(std::ceil(device.Bottom / perUnit));
        units += QRect(left, top, right - left, bottom - top);
    }
    return units;
}

QRegion ToRegion(const core::BandedArea& area)
{
    QRegion region;
    for (int band = 0; band < area.BandCount(); ++band) {
        const core::TRect rect = area.Band(band);
        if (!core::IsEmpty(rect))
            region += QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    }
    return region;
}
