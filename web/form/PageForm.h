#pragma once

#include "BandedArea.h"
#include "LabelBoxes.h"
#include "PageCanvas.h"
#include "PictureDescription.h"
#include "Scene.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window as the page shows it: the desktop window's handlers, step for
// step, over a grey picture in the screen's device pixels. The page's own
// controls (the browser's) call the handlers and show what they leave: the
// picture, its labels, the position's caption and the words for screen
// readers. No toolkit: the same core as the desktop's. Each form has its
// scene, which all its handlers share.
class PageForm {
public:
    // The window's client area and its image control, as laid out.
    static constexpr std::int32_t ClientWidth = 722;
    static constexpr std::int32_t ClientHeight = 653;
    static constexpr std::int32_t ImageWidth = 689;
    static constexpr std::int32_t ImageHeight = 497;

    // The track bar's range, as the window's: a position beyond it is taken
    // as the nearer end. The page's track bar moves by its steps as the
    // window's does: a line (the arrow keys) and a page (Page Up and Page
    // Down, a click on the channel, a notch of the wheel).
    static constexpr std::int32_t TrackBarMinimum = 0;
    static constexpr std::int32_t TrackBarMaximum = 10;
    static constexpr std::int32_t TrackBarLine = 5;
    static constexpr std::int32_t TrackBarPage = 2;

    // Whether a picture of the given size in device pixels, at the given
    // number of them per unit of the layout, can be made: at least a pixel
    // each way, at most MostPixels, at a ratio from LeastRatio to MostRatio
    // (a browser zoomed out to a quarter on a screen of a quarter's density,
    // or in far beyond what any browser allows).
    static constexpr std::int64_t MostPixels = std::int64_t{1} << 26;
    static constexpr double LeastRatio = 1.0 / 16.0;
    static constexpr double MostRatio = 64.0;
    static bool CanDraw(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio);

    // A picture of the given size in device pixels, at the given number of
    // them per unit of the layout; one that CanDraw.
    PageForm(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio);

    // The handlers. The scaling fails on a factor that is not a whole number:
    // it then leaves the axes alone in the picture and returns the error
    // box's message.
    void FormCreate();
    void TrackBar1Change(std::int32_t position);
    std::optional<std::string> Button1Click(std::string_view factorText);
    void Button2Click();

    // The picture as it stands, drawn again at another size and density
    // (one that CanDraw).
    void Redraw(std::int32_t pictureWidth, std::int32_t pictureHeight, double devicePixelRatio);

    core::ConstGreyImage Picture() const;
    double DevicePixelRatio() const { return ratio; }
    const std::vector<PageLabel>& Labels() const { return labels; }
    // The device pixels changed since it was last taken.
    core::BandedArea TakeDamage();

    // The caption beside the track bar: its position.
    const std::string& Label1() const { return label1; }
    const core::PictureDescription& Description() const { return description; }

private:
    void ClearPicture();
    PageCanvas Canvas();
    void DrawAxes();
    void DrawFigure();
    void Drawn(const PageCanvas& canvas);

    std::int32_t width;
    std::int32_t height;
    double ratio;
    // The picture's grey pixels, row after row. Not a vector: built for the
    // web page (for size), a vector fills its memory with a call per pixel,
    // the longest part of the page's first picture on a slow phone.
    std::unique_ptr<std::uint8_t[]> pixels;
    std::size_t pixelCount = 0;
    core::BandedArea ink;
    core::BandedArea damage;
    LabelBoxes boxes;
    std::vector<PageLabel> labels;

    core::Scene scene;
    std::int32_t position = 0;
    std::string label1 = "0";
    // The factor last applied, for the picture's description.
    std::int32_t appliedFactor = 1;
    // Whether the picture shows the figure over the axes, or the axes alone.
    bool figureShown = false;
    core::PictureDescription description;
};
