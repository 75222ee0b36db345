// What assistive technologies learn of the window, through Qt's accessibility
// interfaces, as a user works it with real key and mouse input. (The offscreen
// platform sends no accessibility events; tests/x11/atspi_test.sh hears them.)

#include "OutcomeAnnouncer.h"
#include "TImage.h"
#include "TTrackBar.h"
#include "Unit1.h"
#include "UserInput.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <memory>

using namespace UserInput;

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

const QString Axes = QStringLiteral("Оси координат X и Y с делениями от -7 до 7.");

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsAFrameWithItsCaption();
    void pictureSaysWhatItShowsAfterEveryHandler();
    void buttonsAnnounceWhatThePictureNowShows();
    void aRepeatedOutcomeIsAnnouncedAgain();
    void errorBoxIsAnAlertThatReadsItsMessage_data();
    void errorBoxIsAnAlertThatReadsItsMessage();
    void longMessageReadsLineByLineBothWays();
    void messageTextRanges_data();
    void messageTextRanges();

private:
    void SetFactor(const QString& text);
    QAccessibleInterface* Picture() const { return Accessible(form->Image1); }
    OutcomeAnnouncer* Notice() const { return form->findChild<OutcomeAnnouncer*>(); }

    UnexpectedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void AccessibilityTest::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void AccessibilityTest::cleanup()
{
    form.reset();
}

void AccessibilityTest::SetFactor(const QString& text)
{
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    Type(form->Edit1, text);
}

void AccessibilityTest::windowIsAFrameWithItsCaption()
{
    QAccessibleInterface* window = Accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
}

// Start, a turn, scaling by 2, the translation button, a rejected factor and a
// turn after it: each time the picture's name and description say what it shows.
void AccessibilityTest::pictureSaysWhatItShowsAfterEveryHandler()
{
    QAccessibleInterface* picture = Picture();
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QVERIFY(!picture->state().focusable);
    const auto name = [picture] { return picture->text(QAccessible::Name); };
    const auto description = [picture] { return picture->text(QAccessible::Description); };

    const QString upright = QStringLiteral("Фигура повёрнута на 0 градусов по часовой стрелке, масштаб 1.");
    QCOMPARE(name(), "Координатная плоскость. " + upright);
    QCOMPARE(description(), Axes + " " + upright
                                + " Вершины: (2; -2,8), (4,8; -2,8), (5,2; -1,2), (2,4; -1,2), (2; -2,8).");

    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(description(), Axes + " Фигура повёрнута на 180 градусов по часовой стрелке, масштаб 1."
                                   " Вершины: (-2; 2,8), (-4,8; 2,8), (-5,2; 1,2), (-2,4; 1,2), (-2; 2,8).");

    SetFactor(QStringLiteral("2"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(description(), Axes + " Фигура повёрнута на 180 градусов по часовой стрелке, масштаб 2."
                                   " Вершины: (-4; 5,6), (-9,6; 5,6), (-10,4; 2,4), (-4,8; 2,4), (-4; 5,6).");

    const QString axesOnly = QStringLiteral("Нарисованы только оси, фигуры нет.");
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    QCOMPARE(name(), "Координатная плоскость. " + axesOnly);
    QCOMPARE(description(), Axes + " " + axesOnly);

    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    SetFactor(QStringLiteral("2 "));
    QVERIFY(ClickExpectingErrorBox(form->Button1).appeared);
    QCOMPARE(description(), Axes + " " + axesOnly);

    // The factor last applied is still 2.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QVERIFY(description().contains(QStringLiteral("180 градусов по часовой стрелке, масштаб 2.")));

    // A figure of zero size is no figure.
    SetFactor(QStringLiteral("0"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(description(), Axes + " " + axesOnly);
}

// After either button the outcome is shown as a notification, which screen
// readers speak at once, while the focus stays on the button.
void AccessibilityTest::buttonsAnnounceWhatThePictureNowShows()
{
    OutcomeAnnouncer* notice = Notice();
    QVERIFY(notice);
    QCOMPARE(Accessible(notice)->role(), QAccessible::Notification);
    QVERIFY(!Accessible(notice)->state().focusable);

    QTest::keyClick(form->TrackBar1, Qt::Key_Tab); // to the translation button's neighbour
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    QVERIFY(!notice->isVisible());
    QTest::keyClick(form->Button2, Qt::Key_Space);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name), QStringLiteral("Нарисованы только оси, фигуры нет."));
    QVERIFY(notice->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->Button2);

    SetFactor(QStringLiteral("-1"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name),
             QStringLiteral("Фигура повёрнута на 0 градусов по часовой стрелке, масштаб -1."));

    // The track bar speaks for itself; its changes are not announced.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name),
             QStringLiteral("Фигура повёрнута на 0 градусов по часовой стрелке, масштаб -1."));

    // The notice draws nothing over the window.
    QCOMPARE(notice->size(), QSize(1, 1));
    QVERIFY(!notice->autoFillBackground());
}

namespace {

// Counts the times a widget is shown; Qt tells assistive technologies of each.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

} // namespace

// Screen readers speak a notification when it is shown (Qt sends them the
// widget's ObjectShow event). Each press of a button must show it anew, even
// when the outcome is the same as the last one.
void AccessibilityTest::aRepeatedOutcomeIsAnnouncedAgain()
{
    OutcomeAnnouncer* notice = Notice();
    const ShowCounter shown(notice);
    const QString axesOnly = QStringLiteral("Нарисованы только оси, фигуры нет.");

    QTest::keyClick(form->TrackBar1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    QTest::keyClick(form->Button2, Qt::Key_Space);
    QCOMPARE(shown.count, 1);
    QTest::keyClick(form->Button2, Qt::Key_Space);
    QCOMPARE(shown.count, 2);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name), axesOnly);
    // A figure of zero size is the same outcome, reached another way.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(shown.count, 3);
    QCOMPARE(Accessible(notice)->text(QAccessible::Name), axesOnly);
    QVERIFY(notice->isVisible());
}

void AccessibilityTest::errorBoxIsAnAlertThatReadsItsMessage_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("right to left") << "مرحبا";
    QTest::newRow("hebrew and digits") << "שלום 12";
    QTest::newRow("long") << QStringLiteral("alpha beta gamma delta ").repeated(200);
}

void AccessibilityTest::errorBoxIsAnAlertThatReadsItsMessage()
{
    QFETCH(QString, text);
    const QString message = "''" + text + "'' is not a valid integer value.";

    Paste(form->Edit1, text);
    bool inspected = false;
    const ErrorBoxSeen seen = ClickExpectingErrorBox(form->Button1, [&](ErrorBox* box) {
        inspected = true;
        QAccessibleInterface* alert = Accessible(box);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("tst_accessibility"));

        auto* view = box->findChild<QTextEdit*>(QStringLiteral("message"));
        QAccessibleInterface* label = Accessible(view);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), message);
        QAccessibleTextInterface* characters = label->textInterface();
        QVERIFY(characters);
        QCOMPARE(characters->text(0, characters->characterCount()), message);

        // The sentence reads left to right whatever the field held, and its
        // characters stay the message's own.
        QCOMPARE(view->document()->firstBlock().textDirection(), Qt::LeftToRight);
        QCOMPARE(view->toPlainText(), message);

        // Tab reaches the message; the arrow keys read it a wrapped line at a
        // time and Ctrl+End scrolls to its end.
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        QCOMPARE(box->focusWidget(), view);
        int start = -1, end = -1;
        const QString firstLine = characters->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, 0);
        QVERIFY(!firstLine.isEmpty());
        if (text.size() > 1000) {
            QVERIFY(firstLine.size() < 100);
            QTest::keyClick(view, Qt::Key_Down);
            const QString secondLine =
                characters->textAtOffset(characters->cursorPosition(), QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, firstLine.size());
            QCOMPARE(firstLine + secondLine, message.left(firstLine.size() + secondLine.size()));
            QCOMPARE(view->verticalScrollBar()->value(), 0);
            QVERIFY(view->verticalScrollBar()->maximum() > 0);
        } else {
            QCOMPARE(firstLine, message);
        }
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(characters->cursorPosition(), characters->characterCount());
        QVERIFY(view->viewport()->rect().contains(view->cursorRect())); // scrolled to the end
        if (text.size() > 1000)
            QVERIFY(view->verticalScrollBar()->value() > 0);
        QTest::keyClick(view, Qt::Key_Tab);
    });
    QVERIFY(seen.appeared);
    QVERIFY(inspected);
    QCOMPARE(seen.message, message);
}

// The longest message a field can bring, walked as a screen reader walks it
// with "line after" and "line before": the lines join up to exactly the
// message, each starting where the last ended, and the two walks mirror each other.
void AccessibilityTest::longMessageReadsLineByLineBothWays()
{
    const int longest = QLineEdit().maxLength();
    const QString text = QStringLiteral("alpha beta gamma delta ").repeated(longest / 23 + 1).left(longest);
    const QString message = "''" + text + "'' is not a valid integer value.";
    Paste(form->Edit1, text);
    bool walked = false;
    const ErrorBoxSeen seen = ClickExpectingErrorBox(form->Button1, [&](ErrorBox* box) {
        QAccessibleTextInterface* characters =
            Accessible(box->findChild<QTextEdit*>(QStringLiteral("message")))->textInterface();
        QVERIFY(characters);
        const int count = characters->characterCount();
        QCOMPARE(count, message.size());

        QList<std::pair<int, int>> forwards;
        int start = -1, end = -1;
        QString line = characters->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        QString joined;
        while (start >= 0 && forwards.size() <= count) { // a walk that does not move ends too
            QCOMPARE(start, forwards.isEmpty() ? 0 : forwards.last().second);
            QVERIFY2(end > start, qPrintable(QStringLiteral("an empty line at %1").arg(start)));
            QCOMPARE(line, message.mid(start, end - start));
            forwards.append({start, end});
            joined += line;
            line = characters->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        }
        QCOMPARE(end, -1);
        QCOMPARE(joined, message);
        QVERIFY(forwards.size() > 100);

        QList<std::pair<int, int>> backwards;
        line = characters->textAtOffset(count, QAccessible::LineBoundary, &start, &end);
        while (start >= 0 && backwards.size() <= count) {
            QCOMPARE(line, message.mid(start, end - start));
            backwards.prepend({start, end});
            line = characters->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end);
        }
        QCOMPARE(end, -1);
        QCOMPARE(backwards, forwards);
        walked = true;
    });
    QVERIFY(seen.appeared);
    QVERIFY(walked);
}

void AccessibilityTest::messageTextRanges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("expectedStart"); // of the message's characters; -1 for none
    QTest::addColumn<int>("expectedEnd");

    // The message "''3 '' is not a valid integer value." has 36 characters.
    QTest::newRow("a range") << 2 << 4 << 2 << 4;
    QTest::newRow("all") << 0 << 36 << 0 << 36;
    QTest::newRow("equal") << 5 << 5 << -1 << -1;
    QTest::newRow("reversed") << 10 << 4 << -1 << -1;
    QTest::newRow("negative start") << -5 << 3 << 0 << 3;
    QTest::newRow("both negative") << -9 << -1 << -1 << -1;
    QTest::newRow("past the end") << 33 << 1000 << 33 << 36;
    QTest::newRow("both past the end") << 40 << 50 << -1 << -1;
    QTest::newRow("the widest") << INT_MIN << INT_MAX << 0 << 36;
}

// Any range a screen reader asks for gives the characters it covers within the
// message, and nothing where it covers none.
void AccessibilityTest::messageTextRanges()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedEnd);
    const QString message = QStringLiteral("''3 '' is not a valid integer value.");
    QCOMPARE(message.size(), 36);
    Paste(form->Edit1, QStringLiteral("3 "));
    QString got = QStringLiteral("(not read)");
    ClickExpectingErrorBox(form->Button1, [&](ErrorBox* box) {
        got = Accessible(box->findChild<QTextEdit*>(QStringLiteral("message")))->textInterface()->text(start, end);
    });
    QCOMPARE(got, expectedStart < 0 ? QString() : message.mid(expectedStart, expectedEnd - expectedStart));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
