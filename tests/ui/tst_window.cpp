// The window as a user drives it: real key and mouse input on its controls.

#include "Pictures.h"
#include "Scene.h"
#include "TImage.h"
#include "TLabel.h"
#include "TTrackBar.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QBackingStore>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using core::Figure;

// The figure at factor 1, at track positions 0 and 5, and at factor 2 at 0.
constexpr Figure AtPosition0{{{394, 318}, {464, 318}, {474, 278}, {404, 278}, {394, 318}}};
constexpr Figure AtPosition5{{{294, 178}, {224, 178}, {214, 218}, {284, 218}, {294, 178}}};
constexpr Figure DoubledAt0{{{444, 388}, {584, 388}, {604, 308}, {464, 308}, {444, 388}}};

QImage Expected(const TForm1& form, std::int32_t factor, std::int32_t position)
{
    return Pictures::Expected(form.font(), factor, position);
}

} // namespace

using namespace Pictures;
using namespace UserInput;

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsMatchTheLayout_data();
    void controlsMatchTheLayout();
    void trackBarHasTheFocusAndTabVisitsTheControlsInOrder();
    void assistiveTechnologiesGetTheCaptionsAsNames();
    void startPicture();
    void arrowKeysStepByFiveWithinTheRange();
    void pageKeysAndChannelClicksStepByTwo();
    void aFingerHeldOnTheChannelStepsOnceWhereTheMouseRepeats();
    void theWheelStepsByAPageANotch();
    void scaleButtonAppliesTheFactorAtTheCurrentAngle_data();
    void scaleButtonAppliesTheFactorAtTheCurrentAngle();
    void factorThatIsNotAWholeNumberShowsTheErrorBox_data();
    void factorThatIsNotAWholeNumberShowsTheErrorBox();
    void translationButtonLeavesTheAxesAndTheTrackBarBringsTheFigureBack();
    void resizingMovesNothing();
    void aWindowSmallerThanItsLayoutScrollsToEveryControl();
    void everyControlIsWithinReachAtEverySize_data();
    void everyControlIsWithinReachAtEverySize();
    void labelsFollowAChangeOfTheWindowsFont();
    void labelsAreTheGlyphsQtDraws();
    void theWindowShowsEveryChangeOfThePicture();

private:
    QImage Picture() const { return form->Image1->Picture(); }
    QImage Shown() const;

    UnexpectedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void WindowTest::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    form.reset();
}

void WindowTest::controlsMatchTheLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // Labels size themselves to their captions; their width is checked apart.
    QTest::newRow("Label1") << "Label1" << "TLabel" << QRect(560, 621, 0, 13) << "0";
    QTest::newRow("Image1") << "Image1" << "TImage" << QRect(16, 8, 689, 497) << "";
    QTest::newRow("Label2") << "Label2" << "TLabel" << QRect(456, 621, 0, 13) << "Угол вращения";
    QTest::newRow("Label3") << "Label3" << "TLabel" << QRect(8, 553, 0, 13) << "Изменение масштаба в процентах";
    QTest::newRow("Label4") << "Label4" << "TLabel" << QRect(343, 548, 0, 13) << "Перенос по \u0425";
    QTest::newRow("Label5") << "Label5" << "TLabel" << QRect(343, 584, 0, 13) << "Перенос по \u0423";
    QTest::newRow("TrackBar1") << "TrackBar1" << "TTrackBar" << QRect(448, 552, 150, 45) << "";
    QTest::newRow("Button1") << "Button1" << "QPushButton" << QRect(8, 616, 121, 25) << "Масштабирование";
    QTest::newRow("Button2") << "Button2" << "QPushButton" << QRect(216, 616, 121, 25) << "Перенос";
    QTest::newRow("Edit1") << "Edit1" << "QLineEdit" << QRect(8, 589, 121, 21) << "0";
    QTest::newRow("Edit2") << "Edit2" << "QLineEdit" << QRect(216, 545, 121, 21) << "0";
    QTest::newRow("Edit3") << "Edit3" << "QLineEdit" << QRect(216, 581, 121, 21) << "0";
}

void WindowTest::controlsMatchTheLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form->size(), QSize(722, 653));

    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form.get());
    QVERIFY(control->inherits(kind.toUtf8()));
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(caption));
    } else {
        QCOMPARE(control->width(), geometry.width());
    }
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QCOMPARE(edit->text(), caption);
    if (auto* trackBar = qobject_cast<TTrackBar*>(control)) {
        QCOMPARE(trackBar->orientation(), Qt::Horizontal);
        QCOMPARE(trackBar->minimum(), 0);
        QCOMPARE(trackBar->maximum(), 10);
        QCOMPARE(trackBar->Position(), 0);
        QCOMPARE(trackBar->singleStep(), 5);
        QCOMPARE(trackBar->pageStep(), 2);
        QCOMPARE(trackBar->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(trackBar->tickInterval(), 10);
        QCOMPARE(trackBar->cursor().shape(), Qt::PointingHandCursor);
    }
}

void WindowTest::trackBarHasTheFocusAndTabVisitsTheControlsInOrder()
{
    QCOMPARE(QApplication::focusWidget(), form->TrackBar1);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Button1", "Button2", "Edit1", "Edit2", "Edit3", "TrackBar1"}));
}

// A screen reader announces each control with the caption beside it; the
// captions themselves stay as they are.
void WindowTest::assistiveTechnologiesGetTheCaptionsAsNames()
{
    const std::pair<QWidget*, QString> expected[] = {
        {form->TrackBar1, QStringLiteral("Угол вращения")},
        {form->Edit1, QStringLiteral("Изменение масштаба в процентах")},
        {form->Edit2, QStringLiteral("Перенос по \u0425")},
        {form->Edit3, QStringLiteral("Перенос по \u0423")},
        {form->Button1, QStringLiteral("Масштабирование")},
        {form->Button2, QStringLiteral("Перенос")},
    };
    for (const auto& [control, name] : expected) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QVERIFY(accessible->state().focusable);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(form->TrackBar1)->role(), QAccessible::Slider);
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Edit1)->role(), QAccessible::EditableText);
    QCOMPARE(form->Label3->text(), QStringLiteral("Изменение масштаба в процентах"));
}

void WindowTest::startPicture()
{
    const QImage picture = Picture();
    QCOMPARE(UnitSize(picture), QSize(689, 497));
    QVERIFY(Shows(picture, AtPosition0));
    QCOMPARE(At(picture, 0, 248), Black);
    QCOMPARE(At(picture, 344, 0), Black);
    QCOMPARE(At(picture, 100, 100), White);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QCOMPARE(Scene.CenterX, 344);
    QCOMPARE(Scene.CenterY, 248);

    // The picture is what the window shows, pixel for pixel, at the image
    // control's place.
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QImage part = shown.copy(Device(16, ratio), Device(8, ratio), picture.width(), picture.height());
    part.setDevicePixelRatio(ratio);
    QCOMPARE(part, picture.convertToFormat(QImage::Format_RGB32));
}

void WindowTest::arrowKeysStepByFiveWithinTheRange()
{
    TTrackBar* trackBar = form->TrackBar1;
    const int labelWidthAtZero = form->Label1->width();

    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(trackBar->Position(), 5);
    QCOMPARE(form->Label1->text(), QStringLiteral("5"));
    QVERIFY(Shows(Picture(), AtPosition5));
    QVERIFY(ShowsNoneOf(Picture(), AtPosition0));

    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(trackBar->Position(), 10);
    QCOMPARE(form->Label1->text(), QStringLiteral("10"));
    QVERIFY(form->Label1->width() > labelWidthAtZero);
    QCOMPARE(form->Label1->pos(), QPoint(560, 621));
    QVERIFY(Shows(Picture(), AtPosition0)); // a full turn

    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(trackBar->Position(), 10);

    QTest::keyClick(trackBar, Qt::Key_Left);
    QCOMPARE(trackBar->Position(), 5);
    QVERIFY(Shows(Picture(), AtPosition5));
    QTest::keyClick(trackBar, Qt::Key_Left);
    QCOMPARE(trackBar->Position(), 0);
    QCOMPARE(form->Label1->text(), QStringLiteral("0"));
    QVERIFY(Shows(Picture(), AtPosition0));
    QVERIFY(ShowsNoneOf(Picture(), AtPosition5));
}

void WindowTest::pageKeysAndChannelClicksStepByTwo()
{
    TTrackBar* trackBar = form->TrackBar1;
    QTest::keyClick(trackBar, Qt::Key_PageUp);
    QCOMPARE(trackBar->Position(), 2);
    QTest::keyClick(trackBar, Qt::Key_PageUp);
    QCOMPARE(trackBar->Position(), 4);
    QTest::keyClick(trackBar, Qt::Key_PageDown);
    QCOMPARE(trackBar->Position(), 2);
    QCOMPARE(form->Label1->text(), QStringLiteral("2"));

    // A click on the channel right of the thumb, then left of it.
    QTest::mouseClick(trackBar, Qt::LeftButton, {}, QPoint(trackBar->width() - 4, trackBar->height() / 3));
    QCOMPARE(trackBar->Position(), 4);
    QTest::mouseClick(trackBar, Qt::LeftButton, {}, QPoint(4, trackBar->height() / 3));
    QCOMPARE(trackBar->Position(), 2);
    QCOMPARE(form->Label1->text(), QStringLiteral("2"));

    core::Scene expected;
    expected.SetCenter(689, 497);
    expected.ResetFigure();
    expected.SetAngleFromPosition(2);
    expected.TransformFigure();
    QVERIFY(Shows(Picture(), expected.ScreenPoints));
}

void WindowTest::aFingerHeldOnTheChannelStepsOnceWhereTheMouseRepeats()
{
    if (form->devicePixelRatio() != 1)
        QSKIP("QTest 6.4 sends its touches past the window at a scale factor");
    TTrackBar* trackBar = form->TrackBar1;
    const QPoint channel(trackBar->width() - 4, trackBar->height() / 3);
    // Held past the half second after which the mouse repeats: a tap whose
    // lift is reported late looks the same.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    QTest::touchEvent(trackBar, finger.get()).press(0, channel, trackBar);
    QTest::qWait(800);
    QTest::touchEvent(trackBar, finger.get()).release(0, channel, trackBar);
    QCOMPARE(trackBar->Position(), 2);
    QCOMPARE(form->Label1->text(), QStringLiteral("2"));

    QTest::mousePress(trackBar, Qt::LeftButton, {}, channel);
    QTest::qWait(800);
    QTest::mouseRelease(trackBar, Qt::LeftButton, {}, channel);
    QVERIFY2(trackBar->Position() > 4, "the mouse held on the channel no longer repeats");
}

// The wheel over the track bar: a notch away from the reader (or to the
// right) moves it a page towards its end, whatever the size of the turn in
// one event, and at either end the wheel is left to scroll the window; each
// turn is a change notification, as the page's track bar also makes it.
void WindowTest::theWheelStepsByAPageANotch()
{
    TTrackBar* trackBar = form->TrackBar1;
    int changes = 0;
    connect(trackBar, &TTrackBar::Change, this, [&changes] { ++changes; });
    const QPoint middle(trackBar->width() / 2, trackBar->height() / 2);
    const auto turn = [&](QPoint angle) {
        QWheelEvent wheel(middle, trackBar->mapToGlobal(middle), {}, angle, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(trackBar, &wheel);
        return wheel.isAccepted();
    };
    const struct {
        QPoint angle;
        int position;
        bool taken;
    } turns[] = {
        {{0, 120}, 2, true},   {{0, 120}, 4, true},   {{0, -120}, 2, true}, {{-120, 0}, 4, true},
        {{120, 0}, 2, true},   {{0, 360}, 4, true},   {{0, -120}, 2, true}, {{0, -120}, 0, true},
        {{0, -120}, 0, false},
    };
    for (const auto& [angle, position, taken] : turns) {
        const int before = changes;
        QCOMPARE(turn(angle), taken);
        QCOMPARE(trackBar->Position(), position);
        QCOMPARE(form->Label1->text(), QString::number(position));
        QCOMPARE(changes, before + 1);
    }
}

void WindowTest::scaleButtonAppliesTheFactorAtTheCurrentAngle_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("factor");
    QTest::addColumn<Figure>("screen"); // worked out by hand

    const Figure origin{{{344, 248}, {344, 248}, {344, 248}, {344, 248}, {344, 248}}};
    QTest::newRow("2") << 0 << "2" << 2 << DoubledAt0;
    QTest::newRow("blank 3") << 0 << " 3" << 3
                             << Figure{{{494, 458}, {704, 458}, {734, 338}, {524, 338}, {494, 458}}};
    QTest::newRow("$A") << 0 << "$A" << 10
                        << Figure{{{844, 948}, {1544, 948}, {1644, 548}, {944, 548}, {844, 948}}};
    QTest::newRow("-1") << 0 << "-1" << -1 << AtPosition5;
    QTest::newRow("0 collapses") << 0 << "0" << 0 << origin;
    QTest::newRow("2 at 5") << 5 << "2" << 2
                            << Figure{{{244, 108}, {104, 108}, {84, 188}, {224, 188}, {244, 108}}};
}

void WindowTest::scaleButtonAppliesTheFactorAtTheCurrentAngle()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, factor);
    QFETCH(Figure, screen);

    for (int i = 0; i < position / 5; ++i)
        QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    Type(form->Edit1, text);
    QCOMPARE(form->Edit1->text(), text);
    QTest::mouseClick(form->Button1, Qt::LeftButton);

    QCOMPARE(Scene.ScreenPoints, screen);
    for (std::size_t k = 0; k < screen.size(); ++k)
        QCOMPARE(Scene.FigurePoints[k], (core::TPoint{factor * core::InitialFigure[k].X,
                                                      factor * core::InitialFigure[k].Y}));
    QVERIFY(Shows(Picture(), screen));
    QCOMPARE(Picture(), Expected(*form, factor, position));
    if (factor != 1 && position == 0)
        QVERIFY(ShowsNoneOf(Picture(), AtPosition0));
    QCOMPARE(form->TrackBar1->Position(), position);
    QCOMPARE(form->Label1->text(), QString::number(position));

    // Zero collapses the figure onto the origin for every later position.
    if (factor == 0) {
        QTest::keyClick(form->TrackBar1, Qt::Key_Right);
        QCOMPARE(Scene.ScreenPoints, screen);
        QVERIFY(ShowsNoneOf(Picture(), AtPosition5));
    }
}

void WindowTest::factorThatIsNotAWholeNumberShowsTheErrorBox_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("empty") << "";
    QTest::newRow("markup") << "<b>x</b>";
    QTest::newRow("link") << "<a href=\"https://example.org\">here</a>";
    QTest::newRow("cyrillic and emoji") << "три 😀";
}

void WindowTest::factorThatIsNotAWholeNumberShowsTheErrorBox()
{
    QFETCH(QString, text);

    // A scaled figure at position 5, so that losing it would show.
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->Edit1, QStringLiteral("2"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    const Figure scaled = Scene.FigurePoints;
    const Figure shown = Scene.ScreenPoints;
    QVERIFY(Shows(Picture(), shown));

    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(form->Edit1, Qt::Key_Backspace);
    else
        Type(form->Edit1, text);
    QCOMPARE(form->Edit1->text(), text);

    const ErrorBoxSeen box = ClickExpectingErrorBox(form->Button1);
    QVERIFY(box.appeared);
    QCOMPARE(box.title, QStringLiteral("tst_window"));
    QCOMPARE(box.message, "''" + text + "'' is not a valid integer value.");
    QVERIFY(box.stopIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.fitsOnScreen);
    QVERIFY(box.messageReachable);

    // The window goes on: axes only, the figure kept for the next change.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(ShowsNoneOf(Picture(), shown));
    QCOMPARE(At(Picture(), 0, 248), Black);
    QCOMPARE(Scene.FigurePoints, scaled);
    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    QVERIFY(Shows(Picture(), DoubledAt0));
    QCOMPARE(Picture(), Expected(*form, 2, 0));
}

void WindowTest::translationButtonLeavesTheAxesAndTheTrackBarBringsTheFigureBack()
{
    form->Edit2->setText(QStringLiteral("100"));
    QTest::keyClicks(form->Edit3, QStringLiteral("junk"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QVERIFY(ShowsNoneOf(Picture(), AtPosition0));
    QCOMPARE(At(Picture(), 0, 248), Black);
    QCOMPARE(At(Picture(), 344, 0), Black);
    QCOMPARE(Scene.FigurePoints, core::InitialFigure);

    // An arrow key at the end of the range leaves the position at 0, yet its
    // notification redraws the figure.
    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    QCOMPARE(form->TrackBar1->Position(), 0);
    QVERIFY(Shows(Picture(), AtPosition0));

    // So does the end of a drag that went nowhere.
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QVERIFY(ShowsNoneOf(Picture(), AtPosition0));
    QStyleOptionSlider option;
    option.initFrom(form->TrackBar1);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 10;
    option.sliderPosition = option.sliderValue = 0;
    option.tickPosition = QSlider::TicksBelow;
    option.tickInterval = 10;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect handle = form->TrackBar1->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                    QStyle::SC_SliderHandle, form->TrackBar1);
    QTest::mousePress(form->TrackBar1, Qt::LeftButton, {}, handle.center());
    QTest::mouseRelease(form->TrackBar1, Qt::LeftButton, {}, handle.center());
    QCOMPARE(form->TrackBar1->Position(), 0);
    QVERIFY(Shows(Picture(), AtPosition0));
}

void WindowTest::resizingMovesNothing()
{
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->Edit1, QStringLiteral("2"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(Shows(Picture(), DoubledAt0));

    form->resize(400, 300);
    QTest::qWait(0);
    QCOMPARE(form->size(), QSize(400, 300));
    QCOMPARE(form->Image1->geometry(), QRect(16, 8, 689, 497));

    // The track bar fills only what lies within the window's size; the rest of
    // the picture keeps what it held.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(Scene.CenterX, 344);
    QCOMPARE(Scene.CenterY, 248);
    const QSize outer = form->frameGeometry().size();
    QVERIFY(outer.width() < 444 && outer.height() < 308);
    QVERIFY(Shows(Picture(), DoubledAt0));

    // After a clearing the axis lines end at the client edge.
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(UnitSize(Picture()), QSize(689, 497));
    QCOMPARE(At(Picture(), 399, 248), Black);
    QCOMPARE(At(Picture(), 400, 248), White);
    QCOMPARE(At(Picture(), 688, 248), White);
    QCOMPARE(At(Picture(), 344, 299), Black);
    QCOMPARE(At(Picture(), 344, 300), White);
    QCOMPARE(At(Picture(), 519, 243), Black); // ticks do not depend on the size

    form->resize(722, 653);
    QTest::qWait(0);
    QCOMPARE(form->Image1->geometry(), QRect(16, 8, 689, 497));
    QCOMPARE(At(Picture(), 400, 248), White);
    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    QCOMPARE(At(Picture(), 688, 248), Black);
    QVERIFY(Shows(Picture(), DoubledAt0));
}

// A window smaller than its layout, as on a small screen at a large scale:
// scroll bars bring every control and the whole picture within reach of the
// mouse, the keyboard and the wheel, and go once the layout fits again.
void WindowTest::aWindowSmallerThanItsLayoutScrollsToEveryControl()
{
    const auto bars = [this] { return form->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly); };
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    const int accessibleChildren = window->childCount();
    QVERIFY(bars().isEmpty());

    form->resize(500, 400);
    QTest::qWait(0);
    QCOMPARE(form->Image1->geometry(), QRect(16, 8, 689, 497)); // not scrolled yet
    auto* vertical = form->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"));
    auto* horizontal = form->findChild<QScrollBar*>(QStringLiteral("horizontalScrollBar"));
    QVERIFY(vertical && horizontal && vertical->isVisible() && horizontal->isVisible());
    const int extent = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.get());
    const QRect view(0, 0, 500 - extent, 400 - extent);
    QCOMPARE(vertical->geometry(), QRect(view.width(), 0, extent, view.height()));
    QCOMPARE(horizontal->geometry(), QRect(0, view.height(), view.width(), extent));
    QCOMPARE(vertical->maximum(), 653 - view.height());
    QCOMPARE(horizontal->maximum(), 722 - view.width());
    QCOMPARE(vertical->focusPolicy(), Qt::NoFocus); // the tab order stays the window's

    // The keyboard: each control Tab reaches is brought into view.
    for (QWidget* control : {static_cast<QWidget*>(form->Button1), static_cast<QWidget*>(form->Button2),
                             static_cast<QWidget*>(form->Edit1)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY2(view.contains(control->geometry()), qPrintable(control->objectName()));
    }
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->Edit1, QStringLiteral("2"));

    // The mouse: a click where the scale button now shows reaches it, through
    // the window as a real click would.
    const QPoint onButton1 = form->Button1->geometry().center();
    QVERIFY(view.contains(onButton1));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, onButton1);
    QVERIFY(Shows(Picture(), DoubledAt0));

    // The wheel over the picture, which takes no wheel, scrolls up: the window
    // gets the turn as Qt passes it on from the picture. The picture on the
    // screen moves with its control and shows what the picture holds.
    const QPoint overPicture = form->Image1->geometry().center();
    QWheelEvent up(overPicture, form->mapToGlobal(overPicture), {}, {0, 120 * 10}, Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->Image1, &up);
    QVERIFY(!up.isAccepted());
    QApplication::sendEvent(form.get(), &up);
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(form->Image1->geometry().topLeft(), QPoint(16, 8) - QPoint(horizontal->value(), 0));
    horizontal->setValue(horizontal->maximum());
    QCOMPARE(form->Image1->pos(), QPoint(16 - horizontal->maximum(), 8));
    QApplication::processEvents();
    const QImage picture = Picture();
    const qreal ratio = picture.devicePixelRatio();
    const auto* store = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
    QVERIFY(store);
    // The part of the picture in view: from the window's left edge (the
    // picture's left part lies beyond it) to the picture's right edge, and from
    // the picture's top to the horizontal bar.
    const int hidden = horizontal->maximum() - 16;
    const QRect inPicture(QPoint(Device(hidden, ratio), 0),
                          QPoint(Device(689, ratio) - 1, Device(view.height() - 8, ratio) - 1));
    QCOMPARE(store->copy(inPicture.translated(-inPicture.left(), Device(8, ratio)))
                 .convertToFormat(QImage::Format_RGB32),
             picture.copy(inPicture).convertToFormat(QImage::Format_RGB32));

    // The handlers keep reading the window's own size: the axis ends at its
    // client width, wherever the view stands.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Button2->geometry().center());
    QCOMPARE(At(Picture(), 499, 248), Black);
    QCOMPARE(At(Picture(), 500, 248), White);

    // Large enough again: no bars, every control where the layout puts it.
    form->resize(722, 653);
    QTest::qWait(0);
    QVERIFY(bars().isEmpty());
    QCOMPARE(form->Image1->geometry(), QRect(16, 8, 689, 497));
    QCOMPARE(form->Button2->geometry(), QRect(216, 616, 121, 25));
    QCOMPARE(window->childCount(), accessibleChildren);

    // Too narrow only: one bar, along the bottom, and no room lost to a second.
    form->resize(600, 653 + extent);
    QTest::qWait(0);
    QCOMPARE(bars().size(), 1);
    QVERIFY(form->findChild<QScrollBar*>(QStringLiteral("horizontalScrollBar")));
}

// Window sizes around the layout's 722 x 653, some of them less than a scroll
// bar's width larger than it: there a bar along one edge must take its room
// from the other direction, or it covers the layout's edge with no bar to
// reach it. Each size is the base plus none, all but one pixel, or all of a
// scroll bar's width.
enum BarsWorth { NoBar, AlmostABar, ABar };

void WindowTest::everyControlIsWithinReachAtEverySize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("widthPlus");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("heightPlus");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<bool>("verticalBar");

    QTest::newRow("narrower, as tall as the layout") << 600 << +NoBar << 653 << +NoBar << true << true;
    QTest::newRow("narrower, less than a bar taller") << 600 << +NoBar << 653 << +AlmostABar << true << true;
    QTest::newRow("narrower, a bar taller") << 600 << +NoBar << 653 << +ABar << true << false;
    QTest::newRow("shorter, as wide as the layout") << 722 << +NoBar << 500 << +NoBar << true << true;
    QTest::newRow("shorter, less than a bar wider") << 722 << +AlmostABar << 500 << +NoBar << true << true;
    QTest::newRow("shorter, a bar wider") << 722 << +ABar << 500 << +NoBar << false << true;
    QTest::newRow("smaller both ways") << 300 << +NoBar << 200 << +NoBar << true << true;
    QTest::newRow("just the layout") << 722 << +NoBar << 653 << +NoBar << false << false;
}

// Whatever the window's size, the bars it has reach every part of the layout,
// the wheel scrolls whichever way there is to scroll, and Tab brings each
// control it visits wholly into view, clear of the bars.
void WindowTest::everyControlIsWithinReachAtEverySize()
{
    QFETCH(int, width);
    QFETCH(int, widthPlus);
    QFETCH(int, height);
    QFETCH(int, heightPlus);
    QFETCH(bool, horizontalBar);
    QFETCH(bool, verticalBar);

    const int extent = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.get());
    const auto plus = [extent](int worth) { return worth == ABar ? extent : worth == AlmostABar ? extent - 1 : 0; };
    const QSize size(width + plus(widthPlus), height + plus(heightPlus));
    form->resize(size);
    QTest::qWait(0);
    QCOMPARE(form->size(), size);

    auto* horizontal = form->findChild<QScrollBar*>(QStringLiteral("horizontalScrollBar"));
    auto* vertical = form->findChild<QScrollBar*>(QStringLiteral("verticalScrollBar"));
    QCOMPARE(horizontal != nullptr, horizontalBar);
    QCOMPARE(vertical != nullptr, verticalBar);
    const QRect view(0, 0, size.width() - (vertical ? extent : 0), size.height() - (horizontal ? extent : 0));
    const auto reaches = [](QScrollBar* bar, int viewLength, int layoutLength) {
        return bar ? bar->isVisible() && bar->minimum() == 0 && bar->maximum() + viewLength == layoutLength
                   : viewLength >= layoutLength;
    };
    QVERIFY2(reaches(horizontal, view.width(), 722), "the layout's right part is out of reach");
    QVERIFY2(reaches(vertical, view.height(), 653), "the layout's bottom part is out of reach");
    if (horizontal)
        QCOMPARE(horizontal->geometry(), QRect(0, view.height(), view.width(), extent));
    if (vertical)
        QCOMPARE(vertical->geometry(), QRect(view.width(), 0, extent, view.height()));

    // The wheel turned down over the picture, which takes no wheel: the window
    // scrolls down, or sideways where it can only scroll sideways.
    const QPoint overPicture = form->Image1->geometry().intersected(view).center();
    QWheelEvent down(overPicture, form->mapToGlobal(overPicture), {}, {0, -120}, Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->Image1, &down);
    QVERIFY(!down.isAccepted());
    QApplication::sendEvent(form.get(), &down);
    if (QScrollBar* scrolled = vertical ? vertical : horizontal) {
        QVERIFY2(scrolled->value() > 0, "the wheel did not scroll");
        scrolled->setValue(0);
    }

    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* control = QApplication::focusWidget();
        QVERIFY2(view.contains(control->geometry()), qPrintable(control->objectName()));
    }
}

// Each label in the picture is, pixel for pixel, what Qt's painter draws for
// that text in the picture's font: black on white, its top-left corner at the
// label's position, at the screen's own resolution.
void WindowTest::labelsAreTheGlyphsQtDraws()
{
    const QImage picture = Picture().convertToFormat(QImage::Format_Grayscale8);
    const qreal ratio = picture.devicePixelRatio();
    const QFont font = form->Image1->font();
    const QFontMetrics metrics(font);
    struct Label {
        const char* text;
        int x, y;
    };
    for (const Label label : {Label{"-7", 164, 258}, Label{"1", 364, 258}, Label{"7", 514, 258},
                              Label{"7", 324, 68}, Label{"-1", 324, 268}, Label{"-7", 324, 418}}) {
        const QString text = QString::fromLatin1(label.text);
        QImage drawn(Device(metrics.horizontalAdvance(text), ratio), Device(metrics.height(), ratio),
                     QImage::Format_RGB32);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, metrics.ascent()), text);
        }
        const QImage inPicture = picture.copy(QRect(QPoint(Device(label.x, ratio), Device(label.y, ratio)), drawn.size()));
        const QImage expected = drawn.convertToFormat(QImage::Format_Grayscale8);
        QVERIFY2(inPicture == expected, qPrintable(QStringLiteral("\"%1\" at (%2, %3)").arg(text).arg(label.x).arg(label.y)));
        // And glyphs they are: some ink, not all of it.
        int ink = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ink += qGray(expected.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY(ink > 3 && ink < expected.width() * expected.height() / 2);
    }
}

// The labels are kept rendered between redraws; a new font must not leave the
// old renderings in the picture.
void WindowTest::labelsFollowAChangeOfTheWindowsFont()
{
    const QImage before = Picture();
    QFont larger = form->font();
    larger.setPointSize(larger.pointSize() * 2);
    form->setFont(larger);
    QCOMPARE(form->Image1->font(), larger);

    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    QCOMPARE(Picture(), Expected(*form, 1, 0));
    QVERIFY(Picture() != before);
    QVERIFY(Shows(Picture(), AtPosition0));
}

// What the window has painted at the image control's place, read from its
// backing store: on this platform that is the screen. The same size as the
// picture, or null when the store is not an image.
QImage WindowTest::Shown() const
{
    const QImage picture = Picture();
    const qreal ratio = picture.devicePixelRatio();
    const auto* store = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
    if (!store)
        return {};
    QImage part = store->convertToFormat(QImage::Format_RGB32)
                      .copy(Device(16, ratio), Device(8, ratio), picture.width(), picture.height());
    part.setDevicePixelRatio(ratio);
    return part;
}

// Only what changed is repainted: after each step the screen must still show
// the whole picture as it now stands, old figure gone and new one whole.
void WindowTest::theWindowShowsEveryChangeOfThePicture()
{
    const auto scaleBy = [this](const QString& factor) {
        QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->Edit1, factor);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    };
    const QList<QPair<const char*, std::function<void()>>> steps{
        {"start", [] {}},
        {"Right", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_Right); }},
        {"Right to a full turn", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_Right); }},
        {"PageDown", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_PageDown); }},
        {"scaled by 3", [&] { scaleBy(QStringLiteral("3")); }},
        {"Left after scaling", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_Left); }},
        {"translation", [this] { QTest::mouseClick(form->Button2, Qt::LeftButton); }},
        {"Right after translation", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_Right); }},
        {"scaled by -1", [&] { scaleBy(QStringLiteral("-1")); }},
        {"scaled by 40", [&] { scaleBy(QStringLiteral("40")); }},
        {"Home", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_Home); }},
        {"scaled by 1", [&] { scaleBy(QStringLiteral("1")); }},
        {"End", [this] { QTest::keyClick(form->TrackBar1, Qt::Key_End); }},
        {"a larger font", [this] {
             QFont larger = form->font();
             larger.setPointSize(larger.pointSize() * 2);
             form->setFont(larger);
             QTest::keyClick(form->TrackBar1, Qt::Key_Left);
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        QTRY_VERIFY2(Shown() == Picture().convertToFormat(QImage::Format_RGB32), name);
    }
    QVERIFY(Shows(Shown(), AtPosition5));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
