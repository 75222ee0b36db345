// The cost of one track-bar redraw (white fill, axes, figure) on the 689 x 497
// raster, against a bare white fill of the same raster. Prints the ratio last.

#include "Plot.h"
#include "RasterCanvas.h"
#include "Scene.h"
#include "TImage.h"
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

void WhiteFill(benchmark::State& state)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// As the track bar's handler does it: three canvases on the image control's
// picture, one for the fill, one for the axes, one for the figure.
void TrackBarRedraw(benchmark::State& state)
{
    TImage control;
    control.setFont(WindowFont());
    control.resize(Width, Height);
    core::Scene scene = StartScene();
    int position = 0;
    for (auto _ : state) {
        control.Canvas().FillRect({0, 0, 722, 653});
        {
            auto canvas = control.Canvas();
            core::DrawAxes(canvas, scene, 722, 653);
        }
        scene.SetAngleFromPosition(position = (position + 1) % 11);
        {
            auto canvas = control.Canvas();
            core::DrawFigure(canvas, scene);
        }
        benchmark::DoNotOptimize(control.Picture().constBits());
    }
}

// The same with the labels laid out afresh every time.
void TrackBarRedrawLayingOutText(benchmark::State& state)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    core::Scene scene = StartScene();
    int position = 0;
    for (auto _ : state) {
        {
            RasterCanvas canvas(image, WindowFont(), nullptr);
            canvas.FillRect({0, 0, 722, 653});
        }
        {
            RasterCanvas canvas(image, WindowFont(), nullptr);
            core::DrawAxes(canvas, scene, 722, 653);
        }
        scene.SetAngleFromPosition(position = (position + 1) % 11);
        {
            RasterCanvas canvas(image, WindowFont(), nullptr);
            core::DrawFigure(canvas, scene);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Keeps each benchmark's median real time per iteration.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(WhiteFill)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(TrackBarRedraw)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(TrackBarRedrawLayingOutText)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double fill = reporter.medians["WhiteFill"];
    if (fill <= 0 || !reporter.medians.count("TrackBarRedraw"))
        return 1;
    std::printf("redraw ratio, text laid out each time: %.2f\n",
                reporter.medians["TrackBarRedrawLayingOutText"] / fill);
    std::printf("redraw ratio: %.2f\n", reporter.medians["TrackBarRedraw"] / fill);
    return 0;
}
