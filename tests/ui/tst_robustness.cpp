// The window under long and unusual input, and under a long run of mixed use.

#include "Pictures.h"
#include "Scene.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTrackBar.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace UserInput;

namespace {

// AddressSanitizer holds freed memory back for a while to catch late use, so
// resident memory says nothing about leaks there; its leak check at exit does.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsHeldBack = true;
#else
constexpr bool MemoryIsHeldBack = false;
#endif

// The process's resident memory now, in bytes.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * 4096;
}

} // namespace

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void longestFieldTextGivesACompleteErrorBoxQuickly_data();
    void longestFieldTextGivesACompleteErrorBoxQuickly();
    void tenThousandMixedEventsKeepMemoryFlat();

private:
    UnexpectedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void RobustnessTest::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void RobustnessTest::cleanup()
{
    form.reset();
}

void RobustnessTest::longestFieldTextGivesACompleteErrorBoxQuickly_data()
{
    QTest::addColumn<QString>("text");

    const int longest = QLineEdit().maxLength();
    QTest::newRow("digits, then one letter") << QString(longest - 1, u'7') + u'x';
    QTest::newRow("one unbroken word") << QString(longest, u'W');
    QTest::newRow("words") << QStringLiteral("word ").repeated(longest / 5).left(longest);
    QTest::newRow("words just too wide for a line")
        << (QString(52, u'Ш') + u' ').repeated(longest / 53).left(longest - 1) + u'x';
    QTest::newRow("cyrillic and emoji") << QStringLiteral("Перенос по Х 😀🧭 ").repeated(1800).left(longest - 1);
    QTest::newRow("markup") << QStringLiteral("<a href=\"x\"><b>bold</b></a><br>").repeated(1000).left(longest);
}

void RobustnessTest::longestFieldTextGivesACompleteErrorBoxQuickly()
{
    QFETCH(QString, text);

    Paste(form->Edit1, text);
    QCOMPARE(form->Edit1->text().size(), text.size());
    QCOMPARE(form->Edit1->text(), text);

    const ErrorBoxSeen box = ClickExpectingErrorBox(form->Button1);
    QVERIFY(box.appeared);
    qInfo("the box for %lld characters appeared after %lld ms", static_cast<long long>(text.size()),
          box.millisecondsToAppear);
    QCOMPARE(box.message, "''" + text + "'' is not a valid integer value.");
    QVERIFY(box.fitsOnScreen);
    QVERIFY(box.okReachable);
    QVERIFY(box.messageWrapsInView);
    QVERIFY(box.messageReachable);

    // Nothing is lost: the figure comes back at the next change.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(Scene.FigurePoints, core::InitialFigure);
}

// Track-bar changes, scalings, clearings and failing scalings with the error box
// answered, in a fixed pseudo-random order. At the end the scene and the picture
// are what the last events made them, and memory after 10 000 events stays
// within 1 MiB of where it stood after 1 000.
void RobustnessTest::tenThousandMixedEventsKeepMemoryFlat()
{
    QRandomGenerator random(20261215);
    const Qt::Key trackKeys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                 Qt::Key_End};
    qint64 residentAt1000 = 0;
    int errorBoxes = 0;
    int factor = 1;
    bool figureShown = true;
    for (int event = 1; event <= 10000; ++event) {
        const quint32 kind = random.bounded(10);
        if (kind < 5) {
            QTest::keyClick(form->TrackBar1, trackKeys[random.bounded(6)]);
            figureShown = true;
        } else if (kind < 7) {
            factor = static_cast<int>(random.bounded(7)) - 3;
            Paste(form->Edit1, QString::number(factor));
            QTest::mouseClick(form->Button1, Qt::LeftButton);
            figureShown = true;
        } else if (kind < 9) {
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            figureShown = false;
        } else {
            Paste(form->Edit1, QStringLiteral("%1 ").arg(event));
            QVERIFY(ClickExpectingErrorBox(form->Button1).appeared);
            ++errorBoxes;
            figureShown = false;
        }
        if (event == 1000)
            residentAt1000 = ResidentBytes();
    }
    const qint64 growth = ResidentBytes() - residentAt1000;
    qInfo("resident memory: %.2f MiB after 1000 events, %.2f MiB after 10000 (%d error boxes)",
          static_cast<double>(residentAt1000) / 1048576.0,
          static_cast<double>(residentAt1000 + growth) / 1048576.0, errorBoxes);

    const int position = form->TrackBar1->Position();
    QCOMPARE(form->Label1->text(), QString::number(position));
    for (std::size_t k = 0; k < core::InitialFigure.size(); ++k)
        QCOMPARE(Scene.FigurePoints[k],
                 (core::TPoint{factor * core::InitialFigure[k].X, factor * core::InitialFigure[k].Y}));
    QCOMPARE(form->Image1->Picture(), Pictures::Expected(form->font(), factor, position, !figureShown));

    if (MemoryIsHeldBack)
        QSKIP("resident memory is not a measure of leaks under AddressSanitizer");
    if (residentAt1000 <= 0)
        QSKIP("this system does not report resident memory");
    QVERIFY2(growth < 1024 * 1024, qPrintable(QStringLiteral("grew by %1 bytes").arg(growth)));
}

QTEST_MAIN(RobustnessTest)
#include "tst_robustness.moc"
