/*
 * Runs the form's handlers over a grey pixel buffer and records what each leaves behind: labels,
 * ink, damage and a description. Handlers draw through short-lived canvases, whose damage is
 * merged into the form's own until TakeDamage hands it over. The scene, position and applied
 * factor outlast the picture, so Redraw can rebuild it at another size.
 */
#include "PageForm.h"

#include "IntConvert.h"
#include "Plot.h"

#include <algorithm>
#include <cstring>

bool PageForm::CanDraw(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio)
{
    // The product is taken in 64 bits, where two 32-bit sizes cannot overflow. A NaN ratio fails
    // both comparisons and is refused.
    return pictureWidth > 0 && pictureHeight > 0 &&
           std::int64_t{pictureWidth} * std::int64_t{pictureHeight} <= MostPixels &&
           devicePixelRatio >= LeastRatio && devicePixelRatio <= MostRatio;
}

PageForm::PageForm(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio)
    : width(pictureWidth), height(pictureHeight), ratio(devicePixelRatio), boxes(devicePixelRatio)
{
    ClearPicture();
}

void PageForm::FormCreate()
{
    // The scene works in layout units, so its centre does not depend on the picture's pixel size.
    scene.SetCenter(ImageWidth, ImageHeight);
    scene.ResetFigure();
    DrawAxes();
    scene.SetAngleFromTrackBar(position);
    DrawFigure();
}

void PageForm::TrackBar1Change(std::int32_t newPosition)
{
    // The track bar keeps its position within its range, as the window's does.
    position = std::clamp(newPosition, TrackBarMinimum, TrackBarMaximum);
    label1 = core::IntToStr(position);
    {
        // The window's whole size: the page has no frame around it.
        PageCanvas canvas = Canvas();
        canvas.FillRect({0, 0, ClientWidth, ClientHeight});
        Drawn(canvas);
    }
    DrawAxes();
    scene.SetAngleFromTrackBar(position);
    DrawFigure();
}

std::optional<std::string> PageForm::Button1Click(std::string_view factorText)
{
    ClearPicture();
    DrawAxes();
    // Parsed only after the axes are drawn, so a bad factor leaves them alone in the picture, with
    // the scene and appliedFactor unchanged.
    const std::optional<std::int32_t> factor = core::TryStrToInt(factorText);
    if (!factor)
        return core::WithFullStop(core::InvalidIntegerMessage(factorText));
    scene.ScaleFigure(*factor);
    appliedFactor = *factor;
    DrawFigure();
    return std::nullopt;
}

void PageForm::Button2Click()
{
    ClearPicture();
    DrawAxes();
}

void PageForm::Redraw(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio)
{
    width = pictureWidth;
    height = pictureHeight;
    ratio = devicePixelRatio;
    // Rebuilt before Canvas() is called, so that label boxes are measured at the same ratio as the
    // drawing.
    boxes = LabelBoxes(ratio);
    ClearPicture();
    PageCanvas canvas = Canvas();
    // Calls the core functions directly: the member DrawAxes would clear figureShown before it is
    // tested below.
    core::DrawAxes(canvas, scene, ClientWidth, ClientHeight);
    if (figureShown)
        core::DrawFigure(canvas, scene);
    Drawn(canvas);
}

core::ConstGreyImage PageForm::Picture() const
{
    return {pixels.get(), width, width, height};
}

core::BandedArea PageForm::TakeDamage()
{
    core::BandedArea taken = damage;
    damage = core::BandedArea(width, height);
    return taken;
}

// A new white picture: all of it is new to whoever shows it.
void PageForm::ClearPicture()
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Only the pixel count matters: going from 200 x 100 to 100 x 200 keeps the buffer. pixelCount
    // starts at 0, so the constructor always allocates.
    if (count != pixelCount) {
        pixels.reset(new std::uint8_t[count]);
        pixelCount = count;
    }
    std::memset(pixels.get(), core::GreyWhite, count);
    ink = core::BandedArea(width, height);
    labels.clear();
    // Starting afresh drops rectangles measured against the previous size.
    damage = core::BandedArea(width, height);
    damage.Add({0, 0, width, height});
}

PageCanvas PageForm::Canvas()
{
    // The canvas points into this form's buffer and members, so it must not be used after a
    // ClearPicture that reallocates the pixels.
    return PageCanvas({pixels.get(), width, width, height}, ratio, &boxes, &ink, &labels);
}

void PageForm::Drawn(const PageCanvas& canvas)
{
    const core::BandedArea& changed = canvas.Damage();
    for (std::int32_t band = 0; band < changed.BandCount(); ++band)
        damage.Add(changed.Band(band));
}

// Each drawing step also says what the picture now shows: the axes alone until
// the figure is drawn over them.
void PageForm::DrawAxes()
{
    PageCanvas canvas = Canvas();
    core::DrawAxes(canvas, scene, ClientWidth, ClientHeight);
    Drawn(canvas);
    figureShown = false;
    description = core::DescribeAxesOnly();
}

void PageForm::DrawFigure()
{
    PageCanvas canvas = Canvas();
    core::DrawFigure(canvas, scene);
    Drawn(canvas);
    figureShown = true;
    description = core::DescribeFigure(scene, position, appliedFactor);
}
