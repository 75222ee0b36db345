#include "PageKeyboard.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

val Keyboard()
{
    return val::global("transform2dKeyboard");
}

bool TakesText(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

struct FieldText {
    QString text;
    int cursor = 0;
    int anchor = 0;
    Qt::InputMethodHints hints;
};

FieldText Read(QWidget* field)
{
    QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition | Qt::ImAnchorPosition
                                 | Qt::ImHints);
    QCoreApplication::sendEvent(field, &query);
    return {query.value(Qt::ImSurroundingText).toString(), query.value(Qt::ImCursorPosition).toInt(),
            query.value(Qt::ImAnchorPosition).toInt(),
            Qt::InputMethodHints(query.value(Qt::ImHints).toInt())};
}

// The field's place in its window (in the window's units), text and
// selection, to the page's input.
void Show(QWidget* field)
{
    const FieldText now = Read(field);
    const QPoint at = field->mapTo(field->window(), QPoint(0, 0));
    val state = val::object();
    state.set("x", at.x());
    state.set("y", at.y());
    state.set("width", field->width());
    state.set("height", field->height());
    state.set("text", now.text.toStdString());
    // The input's selection counts UTF-16 units, as QString does.
    state.set("start", std::min(now.cursor, now.anchor));
    state.set("end", std::max(now.cursor, now.anchor));
    state.set("digitsOnly", bool(now.hints & Qt::ImhDigitsOnly));
    state.set("capitals", bool(now.hints & Qt::ImhPreferUppercase));
    Keyboard().call<void>("show", state);
}

// While a change from the page's input is being made, the field passes
// through states the input never had; the input is told the end state.
bool applyingTyped = false;

void ApplyTyped(QWidget* field, QInputMethodEvent& event)
{
    applyingTyped = true;
    QCoreApplication::sendEvent(field, &event);
    applyingTyped = false;
}

// Makes the focused field hold `text` with [start, end) selected, by input
// method events: the part that changed is replaced, as if typed there, so
// that the field's undo and its notifications to screen readers work as for
// typing.
void Typed(const std::string& utf8, int start, int end)
{
    QWidget* field = QApplication::focusWidget();
    if (!TakesText(field))
        return;
    const QString text = QString::fromStdString(utf8);
    FieldText before = Read(field);
    if (before.anchor != before.cursor) {
        // The field's own selection would be deleted before the change below;
        // the change names what it replaces itself.
        QInputMethodEvent collapse({}, {{QInputMethodEvent::Selection, before.cursor, 0, {}}});
        ApplyTyped(field, collapse);
        before = Read(field);
    }
    const qsizetype shorter = std::min(text.size(), before.text.size());
    qsizetype same = 0;
    while (same < shorter && text[same] == before.text[same])
        ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < shorter - same && text[text.size() - 1 - sameEnd] == before.text[before.text.size() - 1 - sameEnd])
        ++sameEnd;

    QInputMethodEvent change({}, {{QInputMethodEvent::Selection, start, end - start, {}}});
    change.setCommitString(text.mid(same, text.size() - sameEnd - same), int(same) - before.cursor,
                           int(before.text.size() - sameEnd - same));
    ApplyTyped(field, change);
    if (QApplication::focusWidget() == field)
        Show(field);
}

// Enter, Tab and Escape from the on-screen keyboard, as the desktop's keys.
void Key(const std::string& name, bool shift)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return;
    int key = Qt::Key_Escape;
    QString text = QStringLiteral("\x1b");
    if (name == "Enter") {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (name == "Tab") {
        key = shift ? Qt::Key_Backtab : Qt::Key_Tab;
        text = QStringLiteral("\t");
    }
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyRelease, key, modifiers, text);
}

// A tap, a drag or a key inside the field moves its cursor or selection
// there; the page's input follows, so that the next character or Backspace
// from the on-screen keyboard acts at the same place.
void CursorMoved()
{
    QWidget* field = QApplication::focusWidget();
    if (!applyingTyped && TakesText(field))
        Show(field);
}

void FocusChanged(QWidget* before, QWidget* now)
{
    if (TakesText(now))
        Show(now);
    else if (TakesText(before))
        Keyboard().call<void>("hide");
}

} // namespace

EMSCRIPTEN_BINDINGS(transform2d_page_keyboard)
{
    emscripten::function("transform2dTyped", &Typed);
    emscripten::function("transform2dKey", &Key);
}

void ConnectPageKeyboard()
{
    if (Keyboard().isUndefined())
        return;
    Keyboard().call<void>("connect", val::module_property("transform2dTyped"), val::module_property("transform2dKey"));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &FocusChanged);
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, qApp, &CursorMoved);
    QObject::connect(QGuiApplication::inputMethod(), &QInputMethod::anchorRectangleChanged, qApp, &CursorMoved);
}
