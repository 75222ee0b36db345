// The page's form against the desktop window: the same actions, the desktop's
// through real keys and clicks, give the same picture and the same words.

#include "PageForm.h"
#include "Rasterizer.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTrackBar.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace UserInput;

namespace {

int Device(int unit, qreal ratio)
{
    return static_cast<int>(core::Rasterizer::DevicePixel(unit, ratio));
}

bool InLabel(const PageForm& page, int x, int y)
{
    for (const PageLabel& label : page.Labels())
        if (x >= label.Box.Left && x < label.Box.Right && y >= label.Box.Top && y < label.Box.Bottom)
            return true;
    return false;
}

} // namespace

class PageFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theSameActionsGiveTheSamePictureAndWords_data();
    void theSameActionsGiveTheSamePictureAndWords();
    void theLabelsHaveTheDesktopsBoxes();
    void theTrackBarAndPictureHaveTheWindowsNumbers();
    void aNewDensityRedrawsThePictureAsItWas_data();
    void aNewDensityRedrawsThePictureAsItWas();

private:
    // Does the step on the desktop window with keys and clicks, and on the
    // page's form with the handler the page's control calls.
    void Step(const QString& step);
    // Both pictures agree outside the labels' boxes, and the words agree.
    void Compare(const QString& after);

    UnexpectedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<PageForm> page;
};

void PageFormTest::init()
{
    // The page lays its labels out in the Linux window's font; elsewhere
    // (Wine has no Tahoma and draws in a font of its own) the boxes differ.
    if (QFontInfo(QFont(QStringLiteral("Tahoma"), 8)).family() != QLatin1String("DejaVu Sans"))
        QSKIP("the window's font is not DejaVu Sans, the page's labels' font");
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QImage& picture = form->Image1->Picture();
    page = std::make_unique<PageForm>(picture.width(), picture.height(), picture.devicePixelRatio());
    page->FormCreate();
}

void PageFormTest::cleanup()
{
    page.reset();
    form.reset();
}

void PageFormTest::Step(const QString& step)
{
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Right", Qt::Key_Right}, {"Left", Qt::Key_Left}, {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
    // The page's track bar calls its handler after every key, as the
    // window's raises its change notification, also where the position
    // stays (End at the end).
    for (const auto& [name, key] : keys)
        if (step == QLatin1String(name)) {
            QTest::keyClick(form->TrackBar1, key);
            page->TrackBar1Change(form->TrackBar1->Position());
            return;
        }
    if (step == QLatin1String("clear")) {
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        page->Button2Click();
        return;
    }
    QVERIFY2(step.startsWith(QLatin1String("scale ")), qPrintable(step));
    const QString factor = step.mid(6);
    form->Edit1->selectAll();
    QTest::keyClick(form->Edit1, Qt::Key_Delete);
    Type(form->Edit1, factor);
    const std::optional<std::string> failure = page->Button1Click(factor.toStdString());
    if (failure) {
        const ErrorBoxSeen box = ClickExpectingErrorBox(form->Button1);
        QVERIFY(box.appeared);
        QCOMPARE(QString::fromStdString(*failure), box.message);
    } else {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
}

void PageFormTest::Compare(const QString& after)
{
    const QImage desktop = form->Image1->Picture();
    const core::ConstGreyImage picture = page->Picture();
    QCOMPARE(picture.Width, desktop.width());
    QCOMPARE(picture.Height, desktop.height());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < desktop.height(); ++y) {
        const uchar* row = desktop.constScanLine(y);
        for (int x = 0; x < desktop.width(); ++x)
            if (row[x] != picture.Bits[y * picture.Stride + x] && !InLabel(*page, x, y) && differing++ == 0)
                first = QPoint(x, y);
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("after %1: %2 pixels differ, the first at %3,%4")
                                            .arg(after).arg(differing).arg(first.x()).arg(first.y())));
    QCOMPARE(QString::fromStdString(page->Label1()), form->Label1->text());
    QCOMPARE(page->Description(), form->Image1->Description());
}

void PageFormTest::theSameActionsGiveTheSamePictureAndWords_data()
{
    QTest::addColumn<QStringList>("steps");
    const auto steps = [](const char* text) { return QString::fromUtf8(text).split(u','); };
    QTest::newRow("the track bar's keys") << steps("Right,Right,Left,PageUp,PageUp,PageDown,End,Home");
    QTest::newRow("factors at an angle") << steps("PageUp,scale 2,PageUp,scale -1,scale 0,Right,scale $A");
    QTest::newRow("factors that wrap") << steps("scale 2147483647,PageUp,scale -2147483648,scale 0x7FFFFFFF");
    QTest::newRow("the translation button") << steps("PageUp,clear,PageUp,clear,scale 3");
    QTest::newRow("a key that leaves the position") << steps("End,clear,End,Home,clear,Home,Left");
    QTest::newRow("bad factors") << steps("scale 2,scale 3 ,PageUp,scale ,scale 0x,scale 1.5,Right");
}

void PageFormTest::theSameActionsGiveTheSamePictureAndWords()
{
    QFETCH(QStringList, steps);
    Compare(QStringLiteral("the start"));
    for (const QString& step : steps) {
        Step(step);
        if (QTest::currentTestFailed())
            return;
        Compare(step);
        if (QTest::currentTestFailed())
            return;
    }
}

// The page writes each label's text over a white box where the desktop draws
// Qt's glyphs: the boxes are the desktop's, in the window's font.
void PageFormTest::theLabelsHaveTheDesktopsBoxes()
{
    const qreal ratio = form->Image1->Picture().devicePixelRatio();
    const QFontMetrics metrics(form->Image1->font());
    QCOMPARE(page->Labels().size(), std::size_t{28});
    for (const PageLabel& label : page->Labels()) {
        const QString text = QString::fromStdString(label.Text);
        QCOMPARE(label.Box.Right - label.Box.Left, Device(metrics.horizontalAdvance(text), ratio));
        QCOMPARE(label.Box.Bottom - label.Box.Top, Device(metrics.height(), ratio));
    }
    // The page writes the text by these numbers too (page-numbers.js).
    QCOMPARE(metrics.ascent(), LabelBoxes::Ascent);
    QCOMPARE(form->Image1->font().pointSizeF() * 96.0 / 72.0, LabelBoxes::PixelSize);
}

// The page's track bar moves by the window's steps within its range, and
// its picture has the window's image's size in units (page-numbers.js).
void PageFormTest::theTrackBarAndPictureHaveTheWindowsNumbers()
{
    QCOMPARE(PageForm::TrackBarMinimum, form->TrackBar1->minimum());
    QCOMPARE(PageForm::TrackBarMaximum, form->TrackBar1->maximum());
    QCOMPARE(PageForm::TrackBarLine, form->TrackBar1->singleStep());
    QCOMPARE(PageForm::TrackBarPage, form->TrackBar1->pageStep());
    const QImage& picture = form->Image1->Picture();
    QCOMPARE(PageForm::ImageWidth, qRound(picture.width() / picture.devicePixelRatio()));
    QCOMPARE(PageForm::ImageHeight, qRound(picture.height() / picture.devicePixelRatio()));
}

// At another density the page draws its picture again, as the desktop does
// when its window moves to another screen: what it showed (the figure, or the
// axes alone after Перенос or a refused factor), the labels in that
// density's boxes; and back at the first density, the picture it had.
void PageFormTest::aNewDensityRedrawsThePictureAsItWas_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("the figure turned and scaled") << QStringList{"PageUp", "scale 2"};
    QTest::newRow("the axes after Перенос") << QStringList{"PageUp", "scale 2", "clear"};
    QTest::newRow("the axes after a refused factor") << QStringList{"PageUp", "scale 2", "scale 1.5"};
}

void PageFormTest::aNewDensityRedrawsThePictureAsItWas()
{
    QFETCH(QStringList, steps);
    for (const QString& step : steps)
        Step(step);
    const core::ConstGreyImage before = page->Picture();
    const std::vector<std::uint8_t> pixels(before.Bits, before.Bits + before.Stride * before.Height);
    const double ratio = page->DevicePixelRatio();

    // At 2.5: the same as a form made there that did the same.
    const double other = 2.5;
    page->Redraw(Device(689, other), Device(497, other), other);
    PageForm there(Device(689, other), Device(497, other), other);
    there.FormCreate();
    for (const QString& step : steps) {
        if (step == QLatin1String("PageUp"))
            there.TrackBar1Change(2);
        else if (step == QLatin1String("clear"))
            there.Button2Click();
        else
            there.Button1Click(step.mid(6).toStdString());
    }
    const core::ConstGreyImage redrawn = page->Picture(), made = there.Picture();
    QCOMPARE(redrawn.Width, made.Width);
    QCOMPARE(redrawn.Height, made.Height);
    QVERIFY2(std::equal(made.Bits, made.Bits + made.Stride * made.Height, redrawn.Bits),
             "the picture drawn again differs from one made at that density");
    QVERIFY2(page->Labels() == there.Labels(), "the labels are not in that density's boxes");
    QCOMPARE(page->Description(), there.Description());

    page->Redraw(before.Width, before.Height, ratio);
    const core::ConstGreyImage after = page->Picture();
    QVERIFY(std::equal(pixels.begin(), pixels.end(), after.Bits));
    Compare(QStringLiteral("two new densities"));
}

QTEST_MAIN(PageFormTest)
#include "tst_page_form.moc"
