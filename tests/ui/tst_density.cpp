// The window moved from a plain screen to a dense one, as on a desktop with
// two monitors or a page zoomed in: its picture is drawn anew at the dense
// screen's resolution, not stretched. Runs on an offscreen platform with two
// screens, 100 % and 200 % (two_screens.json).

#include "Pictures.h"
#include "Scene.h"
#include "TImage.h"
#include "TTrackBar.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Pictures;
using namespace UserInput;

namespace {

QScreen* Screen(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == QLatin1String(name))
            return screen;
    return nullptr;
}

} // namespace

class DensityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void thePictureIsDrawnAnewOnTheDenseScreen_data();
    void thePictureIsDrawnAnewOnTheDenseScreen();

private:
    UnexpectedDialogs dialogs;
};

void DensityTest::initTestCase()
{
    QVERIFY(Screen("plain") && Screen("dense"));
    QCOMPARE(Screen("plain")->devicePixelRatio(), 1.0);
    QCOMPARE(Screen("dense")->devicePixelRatio(), 2.0);
}

void DensityTest::thePictureIsDrawnAnewOnTheDenseScreen_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("factor");

    QTest::newRow("figure at the start") << 0 << false << QString();
    QTest::newRow("figure turned and doubled") << 3 << false << QStringLiteral("2");
    QTest::newRow("axes alone after Перенос") << 1 << true << QString();
    QTest::newRow("axes alone after a bad factor") << 2 << false << QStringLiteral("2.5");
}

void DensityTest::thePictureIsDrawnAnewOnTheDenseScreen()
{
    QFETCH(int, turns);
    QFETCH(bool, cleared);
    QFETCH(QString, factor);

    TForm1 form;
    form.move(Screen("plain")->geometry().topLeft() + QPoint(20, 20));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Image1->Picture().devicePixelRatio(), 1.0);

    for (int i = 0; i < turns; ++i)
        QTest::keyClick(form.TrackBar1, Qt::Key_Right);
    bool axesOnly = cleared;
    int applied = 1;
    if (!factor.isEmpty()) {
        QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
        Type(form.Edit1, factor);
        bool whole = false;
        applied = factor.toInt(&whole);
        if (whole) {
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        } else {
            QVERIFY(ClickExpectingErrorBox(form.Button1).appeared);
            axesOnly = true;
            applied = 1;
        }
    }
    if (cleared)
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    const core::PictureDescription said = form.Image1->Description();

    form.windowHandle()->setScreen(Screen("dense"));
    form.move(Screen("dense")->geometry().topLeft() + QPoint(20, 20));
    QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QImage picture = form.Image1->Picture();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(2 * 689, 2 * 497));
    QImage expected = Expected(form.font(), applied, form.TrackBar1->Position(), axesOnly, Screen("dense"));
    QCOMPARE(expected.devicePixelRatio(), 2.0);
    QCOMPARE(picture, expected);
    // What the picture is said to show has not changed with its resolution.
    QCOMPARE(form.Image1->Description().Name, said.Name);

    // The window shows the new picture, device pixel for device pixel.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.copy(2 * 16, 2 * 8, picture.width(), picture.height()),
             picture.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(DensityTest)
#include "tst_density.moc"
