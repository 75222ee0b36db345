// The cost of one track-bar redraw (white fill, axes, figure) on the 689 x 497
// picture, against a bare white fill of a raster of the picture's size in the
// screen's 32-bit form, at 100 % and at 150 %. Prints the ratios last.

#include "Plot.h"
#include "RasterCanvas.h"
#include "Scene.h"
#include "TextCache.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Width = 689;
constexpr int Height = 497;

QFont WindowFont()
{
    return QFont(QStringLiteral("Tahoma"), 8);
}

core::Scene StartScene()
{
    core::Scene scene;
    scene.SetCenter(Width, Height);
    scene.ResetFigure();
    return scene;
}

// A white raster of the picture's size in device pixels at a scale given in
// percent, in the given form.
QImage Raster(benchmark::State& state, QImage::Format format)
{
    const qreal ratio = static_cast<qreal>(state.range(0)) / 100.0;
    QImage image(QSize(Width, Height) * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The picture as the image control makes it: one byte of grey per pixel.
QImage Picture(benchmark::State& state)
{
    return Raster(state, QImage::Format_Grayscale8);
}

// Every pixel of a white raster of the picture's size whitened again.
void Fill(benchmark::State& state, QImage::Format format)
{
    QImage image = Raster(state, format);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The floor: the fill in the 32-bit form the screen holds, as the picture was
// kept before it kept its ink.
void WhiteFill(benchmark::State& state)
{
    Fill(state, QImage::Format_RGB32);
}

// The grey picture's own white fill, for information.
void GreyFill(benchmark::State& state)
{
    Fill(state, QImage::Format_Grayscale8);
}

// As the track bar's handler does it: three canvases on the picture, one for
// the fill, one for the axes, one for the figure, all keeping the picture's ink
// as the image control does; the labels come from the image control's cache, or
// with `texts` null are rendered afresh each time.
void Redraw(benchmark::State& state, TextCache* texts)
{
    QImage image = Picture(state);
    core::BandedArea ink(image.width(), image.height());
    core::Scene scene = StartScene();
    int position = 0;
    for (auto _ : state) {
        RasterCanvas(image, WindowFont(), texts, &ink).FillRect({0, 0, 722, 653});
        {
            RasterCanvas canvas(image, WindowFont(), texts, &ink);
            core::DrawAxes(canvas, scene, 722, 653);
        }
        scene.SetAngleFromPosition(position = (position + 1) % 11);
        {
            RasterCanvas canvas(image, WindowFont(), texts, &ink);
            core::DrawFigure(canvas, scene);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void TrackBarRedraw(benchmark::State& state)
{
    TextCache texts;
    Redraw(state, &texts);
}

void TrackBarRedrawLayingOutText(benchmark::State& state)
{
    Redraw(state, nullptr);
}

// Keeps each benchmark's median real time per iteration. Plain text, without
// colour codes, so that each line printed after the table starts with its name.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
    }
};

} // namespace

// At 100 % and 150 %.
BENCHMARK(WhiteFill)->Arg(100)->Arg(150)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(GreyFill)->Arg(100)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(TrackBarRedraw)->Arg(100)->Arg(150)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(TrackBarRedrawLayingOutText)->Arg(100)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& m = reporter.medians;
    for (const char* name : {"WhiteFill/100", "WhiteFill/150", "GreyFill/100", "TrackBarRedraw/100",
                             "TrackBarRedraw/150", "TrackBarRedrawLayingOutText/100"})
        if (m[name] <= 0)
            return 1;
    std::printf("redraw against the grey picture's own white fill: %.2f\n",
                m["TrackBarRedraw/100"] / m["GreyFill/100"]);
    std::printf("redraw ratio, text laid out each time: %.2f\n",
                m["TrackBarRedrawLayingOutText/100"] / m["WhiteFill/100"]);
    std::printf("redraw ratio at 150 %%: %.2f\n", m["TrackBarRedraw/150"] / m["WhiteFill/150"]);
    std::printf("redraw ratio: %.2f\n", m["TrackBarRedraw/100"] / m["WhiteFill/100"]);
    return 0;
}
