// The raster canvas and the image control, checked pixel by pixel.

#include "IntConvert.h"
#include "Plot.h"
#include "RasterCanvas.h"
#include "Scene.h"
#include "TImage.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QTest>

#include <cmath>
#include <random>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == White;
}

bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == Black;
}

QFont WindowFont()
{
    return QFont(QStringLiteral("Tahoma"), 8);
}

// The start picture drawn on a white raster of `deviceSize` pixels at the ratio.
QImage StartPicture(QSize deviceSize, qreal ratio)
{
    QImage image(deviceSize, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    TextCache texts;
    core::Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.SetAngleFromPosition(0);
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        core::DrawAxes(canvas, scene, 722, 653);
        core::DrawFigure(canvas, scene);
    }
    return image;
}

} // namespace

class RasterTest : public QObject {
    Q_OBJECT

private slots:
    void pictureIsMadeOnFirstAccessAndDroppedOnClear();
    void linesLeaveOutTheirEndPixel();
    void polylineOfOnePointDrawsNothing();
    void fillCoversLeftTopButNotRightBottom();
    void textStandsOnAnOpaqueBoxAtItsTopLeftCorner();
    void textCutByTheLeftOrTopEdgeIsTheSameTextShifted_data();
    void textCutByTheLeftOrTopEdgeIsTheSameTextShifted();
    void drawingFarOutsideIsClipped();
    void cachedTextHasTheSamePixelsAsTextLaidOutEachTime();
    void denseScreensGetAPixelBlockPerUnit();
    void everyScaleGetsEvenStrokesAndSpacing_data();
    void everyScaleGetsEvenStrokesAndSpacing();
    void startPicture();
    void figureOutlineMatchesAnIntegerLineStepper_data();
    void figureOutlineMatchesAnIntegerLineStepper();
    void fillsThatClearOnlyTheInkLeaveTheSamePixels_data();
    void fillsThatClearOnlyTheInkLeaveTheSamePixels();
};

void RasterTest::pictureIsMadeOnFirstAccessAndDroppedOnClear()
{
    TImage image;
    image.resize(689, 497);
    QVERIFY(image.Picture().isNull());
    {
        auto canvas = image.Canvas();
        canvas.MoveTo(0, 0);
        canvas.LineTo(10, 0);
    }
    QCOMPARE(image.Picture().size(), QSize(689, 497));
    QVERIFY(IsBlack(image.Picture(), 5, 0));
    QVERIFY(IsWhite(image.Picture(), 688, 496));

    // A second canvas draws on the same picture.
    image.Canvas().FillRect({0, 1, 2, 2});
    QVERIFY(IsBlack(image.Picture(), 5, 0));

    image.ClearPicture();
    QVERIFY(image.Picture().isNull());
    image.Canvas().MoveTo(0, 0);
    QCOMPARE(image.Picture().size(), QSize(689, 497));
    QVERIFY(IsWhite(image.Picture(), 5, 0));
}

void RasterTest::linesLeaveOutTheirEndPixel()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        canvas.SetPenColor(core::TColor::clBlack);
        canvas.MoveTo(2, 2);
        canvas.LineTo(7, 2);   // rightwards
        canvas.MoveTo(12, 9);
        canvas.LineTo(12, 4);  // upwards
        canvas.MoveTo(18, 15);
        canvas.LineTo(13, 15); // leftwards
        canvas.MoveTo(0, 10);
        canvas.LineTo(5, 15);  // diagonal
        canvas.LineTo(5, 15);  // zero length: nothing
        canvas.MoveTo(19, 0);
        canvas.LineTo(14, 5);  // diagonal, backwards
    }
    for (int x = 2; x <= 6; ++x)
        QVERIFY(IsBlack(image, x, 2));
    QVERIFY(IsWhite(image, 7, 2));
    QVERIFY(IsWhite(image, 1, 2));
    for (int y = 5; y <= 9; ++y)
        QVERIFY(IsBlack(image, 12, y));
    QVERIFY(IsWhite(image, 12, 4));
    for (int x = 14; x <= 18; ++x)
        QVERIFY(IsBlack(image, x, 15));
    QVERIFY(IsWhite(image, 13, 15));
    for (int i = 0; i < 5; ++i)
        QVERIFY(IsBlack(image, i, 10 + i));
    QVERIFY(IsWhite(image, 5, 15));
    for (int i = 0; i < 5; ++i)
        QVERIFY(IsBlack(image, 19 - i, i));
    QVERIFY(IsWhite(image, 14, 5));
    // Lines take the pen's colour.
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        canvas.SetPenColor(core::TColor::clWhite);
        canvas.MoveTo(2, 2);
        canvas.LineTo(7, 2);
        canvas.MoveTo(0, 10);
        canvas.LineTo(5, 15);
    }
    QVERIFY(IsWhite(image, 4, 2));
    QVERIFY(IsWhite(image, 2, 12));
    // One pixel wide and aliased: nothing grey anywhere.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(IsWhite(image, x, y) || IsBlack(image, x, y));
}

void RasterTest::polylineOfOnePointDrawsNothing()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        const core::TPoint collapsed[5] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
        canvas.Polyline(collapsed);
    }
    QVERIFY(IsWhite(image, 4, 4));

    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        const core::TPoint closed[5] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}};
        canvas.Polyline(closed);
    }
    // Each segment leaves out its end, which the next one starts on; the last
    // ends where the first began.
    for (const QPoint corner : {QPoint(1, 1), QPoint(8, 1), QPoint(8, 8), QPoint(1, 8)})
        QVERIFY(IsBlack(image, corner.x(), corner.y()));
    QVERIFY(IsBlack(image, 4, 8));
    QVERIFY(IsWhite(image, 4, 4));
}

void RasterTest::fillCoversLeftTopButNotRightBottom()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        canvas.FillRect({2, 3, 6, 8});
        canvas.FillRect({9, 9, 9, 20}); // empty
        canvas.FillRect({8, 8, 7, 9});  // inverted: empty
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(IsWhite(image, x, y), x >= 2 && x < 6 && y >= 3 && y < 8);
}

void RasterTest::textStandsOnAnOpaqueBoxAtItsTopLeftCorner()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        canvas.TextOut(10, 12, "-7");
    }
    const QFontMetrics metrics(WindowFont());
    const QRect box(10, 12, metrics.horizontalAdvance(QStringLiteral("-7")), metrics.height());
    QVERIFY(box.width() > 4);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!box.contains(x, y))
                QVERIFY2(IsBlack(image, x, y), qPrintable(QStringLiteral("outside at %1,%2").arg(x).arg(y)));
            else if (!IsWhite(image, x, y))
                ++ink;
        }
    // Glyphs inside, on a mostly white background.
    QVERIFY(ink > 5);
    QVERIFY(ink < box.width() * box.height() / 2);
}

void RasterTest::textCutByTheLeftOrTopEdgeIsTheSameTextShifted_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("cut"); // where the cut text starts, in units

    QTest::newRow("left, 100 %") << 1.0 << QPoint(-4, 6);
    QTest::newRow("top, 100 %") << 1.0 << QPoint(6, -5);
    QTest::newRow("both, 100 %") << 1.0 << QPoint(-3, -7);
    QTest::newRow("left, 125 %") << 1.25 << QPoint(-5, 6);
    QTest::newRow("both, 150 %") << 1.5 << QPoint(-3, -3);
}

// Text partly beyond the left or top edge shows exactly the part of it that the
// same text shows where it is drawn whole.
void RasterTest::textCutByTheLeftOrTopEdgeIsTheSameTextShifted()
{
    QFETCH(double, ratio);
    QFETCH(QPoint, cut);
    const QPoint whole(20, 20);
    const auto device = [ratio](int unit) { return static_cast<int>(std::floor(unit * ratio + 0.5)); };
    const auto draw = [ratio](QPoint at) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        RasterCanvas canvas(image, WindowFont(), nullptr);
        canvas.TextOut(at.x(), at.y(), "-7 Угол");
        return image;
    };
    const QImage cutImage = draw(cut);
    const QImage wholeImage = draw(whole);
    const QFontMetrics metrics(WindowFont());
    const QSize box(device(metrics.horizontalAdvance(QStringLiteral("-7 Угол"))), device(metrics.height()));
    // The part of the box inside the picture, in device pixels, and where that
    // part lies within the box.
    const QRect shown = QRect(QPoint(device(cut.x()), device(cut.y())), box) & cutImage.rect();
    const QPoint intoBox = shown.topLeft() - QPoint(device(cut.x()), device(cut.y()));
    QVERIFY(!shown.isEmpty() && shown.size() != box);
    const QRect sameInWhole(QPoint(device(whole.x()), device(whole.y())) + intoBox, shown.size());
    QCOMPARE(cutImage.copy(shown), wholeImage.copy(sameInWhole));
    // Some ink shows, so the comparison is of glyphs and not of white alone.
    int ink = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            ink += IsWhite(cutImage, x, y) ? 0 : 1;
    QVERIFY(ink > 5);
}

void RasterTest::drawingFarOutsideIsClipped()
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        canvas.MoveTo(-2000000000, 25);
        canvas.LineTo(2000000000, 25);
        canvas.TextOut(-1000000, -1000000, "7");
        canvas.FillRect({-2000000000, -2000000000, -1000000, -1000000});
        const core::TPoint far[3] = {{10, -2000000000}, {10, 2000000000}, {10, -2000000000}};
        canvas.Polyline(far);
    }
    for (int x = 0; x < 50; ++x)
        QVERIFY(IsBlack(image, x, 25));
    for (int y = 0; y < 50; ++y)
        QVERIFY(IsBlack(image, 10, y));
    QVERIFY(IsWhite(image, 0, 0));
}

void RasterTest::cachedTextHasTheSamePixelsAsTextLaidOutEachTime()
{
    const auto render = [](TextCache* cache) {
        QImage image(689, 497, QImage::Format_RGB32);
        image.fill(Qt::white);
        core::Scene scene;
        scene.SetCenter(image.width(), image.height());
        scene.ResetFigure();
        scene.SetAngleFromPosition(3);
        {
            RasterCanvas canvas(image, WindowFont(), cache);
            core::DrawAxes(canvas, scene, 722, 653);
            core::DrawFigure(canvas, scene);
            canvas.TextOut(20, 20, "Угол вращения");
            canvas.TextOut(20, 40, "-2147483648");
        }
        return image;
    };
    const QImage laidOutEachTime = render(nullptr);
    TextCache cache;
    QCOMPARE(render(&cache), laidOutEachTime);
    QCOMPARE(render(&cache), laidOutEachTime); // now drawn from the cache
}

// At two device pixels per unit the picture is drawn at twice the resolution:
// one-unit lines are two pixels wide and still leave out their end.
void RasterTest::denseScreensGetAPixelBlockPerUnit()
{
    const QImage image = StartPicture(QSize(689, 497) * 2, 2);
    for (const int x : {0, 300, 1377})
        for (const int y : {496, 497})
            QVERIFY2(IsBlack(image, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    QVERIFY(IsWhite(image, 300, 495));
    QVERIFY(IsWhite(image, 300, 498));
    // The tick at x = 369 (1) ends short of y = 253.
    QVERIFY(IsBlack(image, 738, 505));
    QVERIFY(IsWhite(image, 738, 506));
    // The figure's first vertex and its label "1" below the axis, at twice the size.
    QVERIFY(IsBlack(image, 788, 636));
    int ink = 0;
    for (int y = 516; y < 516 + 26; ++y)
        for (int x = 728; x < 728 + 12; ++x)
            ink += IsWhite(image, x, y) ? 0 : 1;
    QVERIFY(ink > 10);
}

void RasterTest::everyScaleGetsEvenStrokesAndSpacing_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("stroke"); // device pixels across every line

    QTest::newRow("100 %") << 1.0 << 1;
    QTest::newRow("125 %") << 1.25 << 1;
    QTest::newRow("150 %") << 1.5 << 2;
    QTest::newRow("175 %") << 1.75 << 2;
    QTest::newRow("200 %") << 2.0 << 2;
    QTest::newRow("250 %") << 2.5 << 3;
    QTest::newRow("300 %") << 3.0 << 3;
}

// The start picture at each ratio, measured in device pixels: both axes and all
// thirty ticks are strokes of one width, neighbouring ticks stand 25 units apart
// to within a device pixel, each tick spans the same units about its axis, and
// every row of the figure's steep sides is one run of that same width.
void RasterTest::everyScaleGetsEvenStrokesAndSpacing()
{
    QFETCH(double, ratio);
    QFETCH(int, stroke);

    const auto device = [ratio](int unit) { return static_cast<int>(std::floor(unit * ratio + 0.5)); };
    const QImage image = StartPicture(QSize(device(689), device(497)), ratio);
    // The runs of black pixels along a row or a column, as (start, length).
    const auto runs = [&image](bool alongRow, int fixed, int from, int to) {
        QList<QPair<int, int>> found;
        for (int i = from; i < to; ++i) {
            const bool black = alongRow ? IsBlack(image, i, fixed) : IsBlack(image, fixed, i);
            if (black && (found.isEmpty() || found.last().first + found.last().second != i))
                found.append({i, 1});
            else if (black)
                ++found.last().second;
        }
        return found;
    };
    using Runs = QList<QPair<int, int>>;

    // The axes, away from ticks and labels.
    QCOMPARE(runs(false, device(100), 0, image.height()), (Runs{{device(248), stroke}}));
    QCOMPARE(runs(true, device(110), 0, image.width()), (Runs{{device(344), stroke}}));
    // Both axes run end to end: every device pixel of their strokes is black,
    // from the picture's first column and row to its last.
    for (int row = device(248); row < device(248) + stroke; ++row)
        QCOMPARE(runs(true, row, 0, image.width()), (Runs{{0, image.width()}}));
    for (int column = device(344); column < device(344) + stroke; ++column)
        QCOMPARE(runs(false, column, 0, image.height()), (Runs{{0, image.height()}}));

    int previousTickX = 0, previousTickY = 0;
    for (int i = -7; i <= 7; ++i) {
        const int d = 25 * i;
        // The tick across the horizontal axis, seen along a row above the axis,
        // and along its own column.
        const Runs across = runs(true, device(245), device(344 + d) - 10, device(344 + d) + 10);
        QCOMPARE(across, (Runs{{device(344 + d), stroke}}));
        if (i != 0) // at the origin this column is the vertical axis
            QCOMPARE(runs(false, device(344 + d), device(240), device(256)),
                     (Runs{{device(243), device(253) - device(243)}}));
        // The tick across the vertical axis, seen along a column left of the axis.
        const Runs beside = runs(false, device(341), device(248 - d) - 10, device(248 - d) + 10);
        QCOMPARE(beside, (Runs{{device(248 - d), stroke}}));
        if (i != 0)
            QCOMPARE(runs(true, device(248 - d), device(336), device(353)),
                     (Runs{{device(340), device(350) - device(340)}}));
        if (i > -7) {
            const double spacing = 25 * ratio;
            QVERIFY(std::abs(across.first().first - previousTickX - spacing) <= 1.0);
            QVERIFY(std::abs(previousTickY - beside.first().first - spacing) <= 1.0);
        }
        previousTickX = across.first().first;
        previousTickY = beside.first().first;
    }

    // The figure's steep sides, from (464, 318) to (474, 278) and from (404, 278)
    // to (394, 318): one run of the stroke width in every row between its ends.
    for (int y = device(278) + stroke; y < device(318); ++y) { // below the upper side
        for (const int left : {device(390), device(460)}) {
            const Runs row = runs(true, y, left, left + device(18));
            QVERIFY2(row.size() == 1 && row.first().second == stroke,
                     qPrintable(QStringLiteral("row %1 from %2: %3 runs, the first %4 wide").arg(y).arg(left)
                                    .arg(row.size()).arg(row.isEmpty() ? 0 : row.first().second)));
        }
    }
}

// The picture the window opens with: both axes with 15 ticks and 14 labels each,
// and the figure at angle 0.
void RasterTest::startPicture()
{
    TImage control;
    control.resize(689, 497);
    control.setFont(WindowFont());
    core::Scene scene;
    scene.SetCenter(control.width(), control.height());
    scene.ResetFigure();
    {
        auto canvas = control.Canvas();
        core::DrawAxes(canvas, scene, 722, 653);
    }
    scene.SetAngleFromPosition(0);
    {
        auto canvas = control.Canvas();
        core::DrawFigure(canvas, scene);
    }
    const QImage& image = control.Picture();
    image.save(QStringLiteral("start-picture.png"));
    QCOMPARE(image.size(), QSize(689, 497));

    // Axis lines through (344, 248), clipped to the raster.
    for (int x = 0; x < 689; ++x)
        QVERIFY(IsBlack(image, x, 248));
    for (int y = 0; y < 497; ++y)
        QVERIFY(IsBlack(image, 344, y));

    QRegion drawn = QRegion(0, 248, 689, 1) + QRegion(344, 0, 1, 497);
    const QFontMetrics metrics(control.font());
    for (int i = -7; i <= 7; ++i) {
        const int d = 25 * i;
        // Ticks: ten pixels, the end point left out.
        for (int y = 243; y <= 252; ++y)
            QVERIFY(IsBlack(image, 344 + d, y));
        for (int x = 340; x <= 349; ++x)
            QVERIFY(IsBlack(image, x, 248 - d));
        drawn += QRegion(344 + d, 243, 1, 10) + QRegion(340, 248 - d, 10, 1);
        if (i == 0)
            continue;
        QVERIFY(IsWhite(image, 344 + d, 253));
        QVERIFY(IsWhite(image, 344 + d, 242));
        QVERIFY(IsWhite(image, 350, 248 - d));

        // Labels: ink inside the box at the given top-left corner.
        const QString below = QString::number(i);
        const QString beside = QString::number(-i);
        const QRect belowBox(344 + d - 5, 258, metrics.horizontalAdvance(below), metrics.height());
        const QRect besideBox(324, 248 + d - 5, metrics.horizontalAdvance(beside), metrics.height());
        for (const QRect& box : {belowBox, besideBox}) {
            int ink = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ink += IsWhite(image, x, y) ? 0 : 1;
            QVERIFY2(ink > 3, qPrintable(QStringLiteral("label box %1,%2 is empty").arg(box.x()).arg(box.y())));
            drawn += box;
        }
        // The label beside the vertical axis stops short of the tick's end pixel,
        // which therefore stays white.
        QVERIFY(besideBox.right() < 339);
        QVERIFY(IsWhite(image, 339, 248 - d));
    }

    // The figure: its vertices, and nothing of it outside its bounding box.
    for (const QPoint vertex : {QPoint(394, 318), QPoint(464, 318), QPoint(474, 278), QPoint(404, 278)})
        QVERIFY(IsBlack(image, vertex.x(), vertex.y()));
    QVERIFY(IsBlack(image, 430, 318)); // on the lower side
    QVERIFY(IsBlack(image, 440, 278)); // on the upper side
    QVERIFY(IsWhite(image, 434, 298)); // inside, not filled
    drawn += QRegion(394, 278, 81, 41);

    // White everywhere else.
    for (int y = 0; y < 497; ++y)
        for (int x = 0; x < 689; ++x)
            if (!drawn.contains(QPoint(x, y)))
                QVERIFY2(IsWhite(image, x, y), qPrintable(QStringLiteral("stray pixel at %1,%2").arg(x).arg(y)));
}

void RasterTest::figureOutlineMatchesAnIntegerLineStepper_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("factor");

    QTest::newRow("upright") << 0 << 1;
    QTest::newRow("36 degrees") << 1 << 1;
    QTest::newRow("108 degrees") << 3 << 1;
    QTest::newRow("288 degrees, doubled") << 8 << 2;
    QTest::newRow("180 degrees, mirrored") << 5 << -1;
}

// The figure's outline at one device pixel per unit, pixel for pixel, against a
// reference drawn here in integers: every segment steps along its longer axis,
// takes the nearest pixel across it (halves rounding up) and leaves out its end.
void RasterTest::figureOutlineMatchesAnIntegerLineStepper()
{
    QFETCH(int, position);
    QFETCH(int, factor);

    core::Scene scene;
    scene.SetCenter(689, 497);
    scene.ResetFigure();
    scene.ScaleFigure(factor);
    scene.SetAngleFromPosition(position);
    QImage image(689, 497, QImage::Format_RGB32);
    image.fill(Qt::white);
    TextCache texts;
    {
        RasterCanvas canvas(image, WindowFont(), &texts);
        core::DrawFigure(canvas, scene);
    }

    QImage reference(image.size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    const auto floorDivide = [](qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    for (std::size_t k = 1; k < scene.ScreenPoints.size(); ++k) {
        const core::TPoint from = scene.ScreenPoints[k - 1], to = scene.ScreenPoints[k];
        const qint64 dx = to.X - from.X, dy = to.Y - from.Y;
        const bool alongX = std::abs(dx) >= std::abs(dy);
        const qint64 steps = std::max(std::abs(dx), std::abs(dy));
        for (qint64 i = 0; i < steps; ++i) {
            const qint64 major = (alongX ? dx : dy) > 0 ? i : -i;
            const qint64 minor = floorDivide(2 * i * (alongX ? dy : dx) + steps, 2 * steps);
            const qint64 x = from.X + (alongX ? major : minor);
            const qint64 y = from.Y + (alongX ? minor : major);
            if (reference.valid(static_cast<int>(x), static_cast<int>(y)))
                reference.setPixel(static_cast<int>(x), static_cast<int>(y), Black);
        }
    }
    int blackPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != reference.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs from the reference").arg(x).arg(y)));
            blackPixels += IsBlack(image, x, y) ? 1 : 0;
        }
    QVERIFY(blackPixels > 150);
}

void RasterTest::fillsThatClearOnlyTheInkLeaveTheSamePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("100 %") << 1.0 << 1u;
    QTest::newRow("150 %") << 1.5 << 2u;
    QTest::newRow("200 %") << 2.0 << 3u;
}

// Random lines in black, white and grey, labels and fills, whole and partial,
// each through a canvas of its own: a picture whose fills clear only its ink
// ends every step with the same pixels as one whose fills clear everything.
// After every step all that is not white lies within the ink, and every pixel
// the step changed lies within that canvas's damage.
void RasterTest::fillsThatClearOnlyTheInkLeaveTheSamePixels()
{
    QFETCH(double, ratio);
    QFETCH(unsigned, seed);

    const QSize size = QSize(120, 90) * ratio;
    QImage plain(size, QImage::Format_RGB32);
    plain.setDevicePixelRatio(ratio);
    plain.fill(Qt::white);
    QImage inked = plain.copy();
    core::BandedArea ink(size.width(), size.height());
    TextCache texts;

    std::mt19937 random(seed);
    const auto any = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const core::TColor pens[] = {core::TColor::clBlack, core::TColor::clWhite, static_cast<core::TColor>(0x808080)};
    int partialFills = 0;
    for (int step = 0; step < 400; ++step) {
        const int kind = any(0, 9);
        const int x = any(-20, 140), y = any(-20, 110), x2 = any(-20, 140), y2 = any(-20, 110);
        const core::TColor pen = pens[any(0, 2)];
        const auto draw = [&](RasterCanvas& canvas) {
            if (kind < 5) {
                canvas.SetPenColor(pen);
                canvas.MoveTo(x, y);
                canvas.LineTo(x2, y2);
            } else if (kind < 7) {
                canvas.TextOut(x, y, core::IntToStr(x2));
            } else if (kind < 9) {
                canvas.FillRect({std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)});
            } else {
                canvas.FillRect({0, 0, 722, 653});
            }
        };
        partialFills += kind == 7 || kind == 8 ? 1 : 0;

        {
            RasterCanvas canvas(plain, WindowFont(), &texts);
            draw(canvas);
        }
        const QImage before = inked.copy();
        QRegion damage;
        {
            RasterCanvas canvas(inked, WindowFont(), &texts, &ink);
            draw(canvas);
            damage = ToRegion(canvas.Damage());
        }
        QVERIFY2(inked == plain, qPrintable(QStringLiteral("the pictures differ after step %1").arg(step)));
        const QRegion inkRegion = ToRegion(ink);
        for (int py = 0; py < size.height(); ++py)
            for (int px = 0; px < size.width(); ++px) {
                if (!IsWhite(inked, px, py) && !inkRegion.contains(QPoint(px, py)))
                    QFAIL(qPrintable(QStringLiteral("step %1: %2,%3 is not white, outside the ink")
                                         .arg(step).arg(px).arg(py)));
                if (inked.pixel(px, py) != before.pixel(px, py) && !damage.contains(QPoint(px, py)))
                    QFAIL(qPrintable(QStringLiteral("step %1: %2,%3 changed, outside the damage")
                                         .arg(step).arg(px).arg(py)));
            }
    }
    QVERIFY(partialFills > 50);
}

QTEST_MAIN(RasterTest)
#include "tst_raster.moc"
