#pragma once

// Ways a user works the window, for the tests: typing and answering the error box.

#include "ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include <functional>

namespace UserInput {

// The text a dialog shows: its title and the text of its labels and views.
inline QString TextOf(const QWidget* dialog)
{
    QStringList parts{dialog->windowTitle()};
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            parts << label->text();
    for (const QTextEdit* view : dialog->findChildren<QTextEdit*>())
        parts << view->toPlainText();
    return parts.join(QStringLiteral(" | "));
}

// Fails the running test as soon as a modal dialog opens that the test did not
// ask for, naming its text, and closes the dialog so that the test goes on
// instead of waiting on it for ever. Lives as long as the test object.
class UnexpectedDialogs : public QObject {
public:
    UnexpectedDialogs() { QCoreApplication::instance()->installEventFilter(this); }
    ~UnexpectedDialogs() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Set while a test waits for a dialog of its own.
    static inline bool expected = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal() && !expected) {
            const QString text = TextOf(dialog).left(300);
            QTest::qFail(qPrintable(QStringLiteral("an unexpected dialog opened: ") + text), __FILE__, __LINE__);
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

// Types the text into the widget one character at a time, as a keyboard would.
inline void Type(QWidget* widget, const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// Puts the text into the field as a paste from the clipboard would, replacing
// what it held.
inline void Paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// What the user saw in an error box.
struct ErrorBoxSeen {
    bool appeared = false;
    qint64 millisecondsToAppear = -1;
    QString title;
    QString message;
    bool stopIcon = false;
    QStringList buttons;
    bool fitsOnScreen = false;
    bool okReachable = false;        // visible, enabled, default, and inside the box
    bool messageWrapsInView = false; // no part of a line lies beyond the view's width
    bool messageReachable = false;   // all of it fits the view, or a scroll bar reaches its end
};

// Clicks the button and answers the error box it should bring up with a click on
// its OK button; `whileOpen`, if given, works the box first.
inline ErrorBoxSeen ClickExpectingErrorBox(QPushButton* button,
                                           const std::function<void(ErrorBox*)>& whileOpen = {})
{
    ErrorBoxSeen seen;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<ErrorBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        seen.appeared = true;
        seen.millisecondsToAppear = clock.elapsed();
        seen.title = box->windowTitle();
        const auto* message = box->findChild<QTextEdit*>(QStringLiteral("message"));
        seen.message = message->toPlainText();
        seen.messageWrapsInView = message->document()->idealWidth() <= message->viewport()->width()
                                  && message->horizontalScrollBar()->maximum() == 0;
        const QScrollBar* bar = message->verticalScrollBar();
        const int documentHeight = qCeil(message->document()->size().height());
        const int viewHeight = message->viewport()->height();
        seen.messageReachable = documentHeight <= viewHeight
                                || (message->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                                    && bar->maximum() > 0 && bar->maximum() + viewHeight >= documentHeight);
        const auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const QImage stop =
            box->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box).pixmap(size, size).toImage();
        seen.stopIcon = !stop.isNull() && icon->pixmap().toImage() == stop;
        const QList<QPushButton*> pushButtons = box->findChildren<QPushButton*>();
        for (const QPushButton* b : pushButtons)
            seen.buttons << QString(b->text()).remove(u'&');
        seen.fitsOnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        QPushButton* ok = box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        seen.okReachable = ok->isVisible() && ok->isEnabled() && ok->isDefault()
                           && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
        if (whileOpen)
            whileOpen(box);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start();
    clock.start();
    UnexpectedDialogs::expected = true;
    QTest::mouseClick(button, Qt::LeftButton);
    UnexpectedDialogs::expected = false;
    poll.stop();
    return seen;
}

} // namespace UserInput
