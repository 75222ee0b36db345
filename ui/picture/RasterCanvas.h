#pragma once

#include "BandedArea.h"
#include "Rasterizer.h"
#include "TextCache.h"

#include <QFont>
#include <QRegion>

#include <optional>

class QImage;
class QWidget;

// The program's rasterizer over a QImage, in the image's own units (its
// device-independent pixels), with its labels rendered by Qt in the font
// given.
//
// The picture holds one byte of grey per pixel: the program draws in black on
// white, with grey only in the edges of its text, and a grey raster takes a
// quarter of the memory of a colour one. An image in another form is
// converted first. When the canvas goes, the widget showing the picture (if
// any) is asked to repaint what the canvas changed, and only that.
//
// Text is drawn from the given cache of rendered strings; without one, each
// canvas renders the strings it draws afresh, with the same pixels.
class RasterCanvas final : public core::Rasterizer {
public:
    RasterCanvas(QImage& image, const QFont& font, TextCache* texts, core::BandedArea* ink = nullptr,
                 QWidget* view = nullptr);
    ~RasterCanvas() override;

    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

private:
    QRegion ViewRegion() const;

    std::optional<TextCache> ownTexts; // when no cache is given
    QWidget* view;
};

// The area's device pixels as a region.
QRegion ToRegion(const core::BandedArea& area);
