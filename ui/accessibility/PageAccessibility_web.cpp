#include "PageAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/val.h>

#include <map>
#include <string>
#include <vector>

using emscripten::val;

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

std::string ElementId(QAccessibleInterface* iface)
{
    return "a11y-" + std::to_string(QAccessible::uniqueId(iface));
}

// The ARIA role of each kind of control the windows hold; an empty one gives
// plain text, and the rest (layouts, hidden scroll bars) are left out.
const char* AriaRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Slider: return "slider";
    case QAccessible::EditableText: return "textbox";
    case QAccessible::PushButton: return "button";
    case QAccessible::Graphic: return "img";
    case QAccessible::ScrollBar: return "scrollbar";
    case QAccessible::StaticText: return "";
    default: return nullptr;
    }
}

// The page is changed only where it differs: each change is an event to
// screen readers, which may read the control, or the box, again.
void SetOrRemove(val& element, const char* attribute, const std::string& value)
{
    const val now = element.call<val>("getAttribute", std::string(attribute));
    if (value.empty()) {
        if (!now.isNull())
            element.call<void>("removeAttribute", std::string(attribute));
    } else if (now.isNull() || now.as<std::string>() != value) {
        element.call<void>("setAttribute", std::string(attribute), value);
    }
}

void SetText(val& element, const std::string& text)
{
    if (element["textContent"].as<std::string>() != text)
        element.set("textContent", text);
}

// Puts the element at the index among the parent's children, unless it is
// there already: moving it would make it a new object to screen readers.
void PlaceAt(val& parent, val& element, int index)
{
    const val there = parent["children"][index];
    if (there.isUndefined() || !there.strictlyEquals(element))
        parent.call<void>("insertBefore", element, there.isUndefined() ? val::null() : there);
}

class PageMirror {
public:
    PageMirror() : document(val::global("document"))
    {
        canvas = document.call<val>("getElementById", std::string("screen"));
        // Qt focuses the canvas as it makes the application object, before
        // there is a window: a screen reader would read out a bare canvas.
        // The window gives it the focus back once its controls are here.
        if (document["activeElement"].strictlyEquals(canvas))
            canvas.call<void>("blur");
        // The window's controls have stand-ins in a group named by the
        // window's title, which screen readers give as the context of the
        // first control they read in it. The group is beside the canvas, not
        // in it: Qt makes the canvas editable (for the clipboard), so
        // everything in it would be read as editable text, and an editable
        // element owns no other (Chromium ignores its aria-owns). The canvas
        // keeps the keyboard and names the focused stand-in as its active
        // descendant; it is an application within the page's (index.html).
        // Every element here gets its role before it joins the page: screen
        // readers keep the role an element first had.
        controls = document.call<val>("createElement", std::string("div"));
        controls.set("id", std::string("a11y-window"));
        controls.call<void>("setAttribute", std::string("role"), std::string("group"));
        controls.call<void>("setAttribute", std::string("class"), std::string("visually-hidden"));
        canvas["parentNode"].call<void>("insertBefore", controls, canvas["nextSibling"]);
        // Announcements go in a region of their own beside the controls, read
        // when its content changes, without moving the focus.
        outcome = document.call<val>("createElement", std::string("div"));
        outcome.call<void>("setAttribute", std::string("role"), std::string("status"));
        outcome.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
        outcome.call<void>("setAttribute", std::string("class"), std::string("visually-hidden"));
        canvas["parentNode"].call<void>("insertBefore", outcome, controls["nextSibling"]);
    }

    void Notice(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event ? event->accessibleInterface() : nullptr;
        if (iface && event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
            Announce(iface->text(QAccessible::Name));
        // Many changes come in a burst (a window opening, a key press); the
        // page is brought up to date once after them.
        if (!pending) {
            pending = true;
            QTimer::singleShot(0, [this] { Sync(); });
        }
    }

private:
    // A new paragraph each time, so that the same outcome twice is read
    // twice. Screen readers also pass over a live region's text that repeats
    // the one before it word for word (Orca does), so a repeat differs from
    // it by a no-break space at the end, which is not read.
    void Announce(const QString& text)
    {
        std::string line = Utf8(text);
        if (line == lastAnnounced)
            line += "\u00a0";
        lastAnnounced = line;
        val paragraph = document.call<val>("createElement", std::string("p"));
        paragraph.set("textContent", line);
        outcome.call<void>("replaceChildren", paragraph);
    }

    // A box that has opened and not yet taken the keyboard, or has closed
    // and not yet given it back to the window beneath: the page waits for
    // the keyboard to arrive, so that the box joins it with the focus on its
    // button, and leaves it with the focus back on the window's control.
    // Otherwise a screen reader would hear of the box and of the focus
    // moving into it apart, or of the canvas alone as the box goes.
    bool KeyboardBetweenWindows() const
    {
        QWidget* active = QApplication::activeWindow();
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal != active;
        return boxShown && !QApplication::focusWidget();
    }

    struct ShownWindows {
        QAccessibleInterface* main = nullptr;
        std::vector<QAccessibleInterface*> boxes;
    };

    // The window, and the boxes over it, in that order whatever the order of
    // topLevelWidgets() (it has none). A popup, such as a field's context
    // menu, or a tool tip is neither: it would rename the window's group.
    static ShownWindows Shown()
    {
        ShownWindows shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            if (!iface)
                continue;
            if (iface->role() == QAccessible::AlertMessage || window->isModal())
                shown.boxes.push_back(iface);
            else if (window->windowType() == Qt::Window && !shown.main)
                shown.main = iface;
        }
        return shown;
    }

    void Sync()
    {
        pending = false;
        // The page's window system hands the keyboard over at its next turn;
        // should it never come, the page is brought up to date regardless.
        if (KeyboardBetweenWindows() && waited < 20) {
            ++waited;
            pending = true;
            QTimer::singleShot(25, [this] { Sync(); });
            return;
        }
        waited = 0;
        boxShown = false;
        std::map<std::string, val> seen;
        int index = 0;
        const ShownWindows shown = Shown();
        if (shown.main) {
            SetOrRemove(controls, "aria-label", Utf8(shown.main->text(QAccessible::Name)));
            MirrorChildren(shown.main, controls, seen, index);
        }
        for (QAccessibleInterface* box : shown.boxes) {
            MirrorDialog(box, seen, index);
            boxShown = true;
        }
        for (auto& [id, element] : elements)
            if (!seen.count(id))
                element.call<void>("remove");
        elements = std::move(seen);

        std::string focused;
        if (QWidget* widget = QApplication::focusWidget())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                focused = ElementId(iface);
        SetOrRemove(canvas, "aria-activedescendant", elements.count(focused) ? focused : std::string());
    }

    // The error box: a dialog named by its title and described by its
    // message, among the window's controls so that the focus can move into
    // it. A dialog, not an alert dialog: screen readers read an alert as it
    // joins the page and then again as the focus enters it; a dialog they
    // read once, with its message, as the focus enters it.
    void MirrorDialog(QAccessibleInterface* iface, std::map<std::string, val>& seen, int& index)
    {
        val dialog = Element(iface, seen);
        SetOrRemove(dialog, "role", "dialog");
        SetOrRemove(dialog, "aria-modal", "true");
        SetOrRemove(dialog, "aria-label", Utf8(iface->text(QAccessible::Name)));
        int inside = 0;
        MirrorChildren(iface, dialog, seen, inside);
        std::string message;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child && child->role() == QAccessible::StaticText && child->textInterface())
                message = ElementId(child);
        }
        SetOrRemove(dialog, "aria-describedby", message);
        // Whole before it joins the page: no change to it then.
        PlaceAt(controls, dialog, index++);
    }

    void MirrorChildren(QAccessibleInterface* iface, val& parent, std::map<std::string, val>& seen, int& index)
    {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child || child->state().invisible)
                continue;
            const char* role = AriaRole(child->role());
            // A picture without a name (the error box's icon) says nothing.
            if (child->role() == QAccessible::Graphic && child->text(QAccessible::Name).isEmpty())
                continue;
            if (!role) {
                // Containers pass their controls on.
                MirrorChildren(child, parent, seen, index);
                continue;
            }
            val element = Element(child, seen);
            Describe(child, role, element);
            PlaceAt(parent, element, index++);
        }
    }

    static void Describe(QAccessibleInterface* iface, const std::string& role, val& element)
    {
        SetOrRemove(element, "role", role);
        const QString name = iface->text(QAccessible::Name);
        if (role.empty()) {
            // Text, read as it stands: a label, or the error message whole.
            const QAccessibleTextInterface* text = iface->textInterface();
            SetText(element, Utf8(text ? text->text(0, text->characterCount()) : name));
            return;
        }
        SetOrRemove(element, "aria-label", Utf8(name));
        SetOrRemove(element, "aria-description", Utf8(iface->text(QAccessible::Description)));
        SetOrRemove(element, "aria-disabled", iface->state().disabled ? "true" : "");
        if (QAccessibleValueInterface* value = iface->valueInterface()) {
            SetOrRemove(element, "aria-valuemin", Utf8(value->minimumValue().toString()));
            SetOrRemove(element, "aria-valuemax", Utf8(value->maximumValue().toString()));
            SetOrRemove(element, "aria-valuenow", Utf8(value->currentValue().toString()));
        }
        if (role == "textbox")
            SetText(element, Utf8(iface->text(QAccessible::Value)));
    }

    val Element(QAccessibleInterface* iface, std::map<std::string, val>& seen)
    {
        const std::string id = ElementId(iface);
        auto known = elements.find(id);
        val element = known != elements.end() ? known->second
                                              : document.call<val>("createElement", std::string("div"));
        if (known == elements.end())
            element.set("id", id);
        seen.emplace(id, element);
        return element;
    }

    val document;
    val canvas = val::undefined();
    val controls = val::undefined();
    val outcome = val::undefined();
    std::map<std::string, val> elements;
    std::string lastAnnounced;
    bool pending = false;
    bool boxShown = false;
    int waited = 0;
};

PageMirror* mirror = nullptr;

void OnAccessibilityEvent(QAccessibleEvent* event)
{
    mirror->Notice(event);
}

} // namespace

void MirrorAccessibilityIntoPage()
{
    if (mirror)
        return;
    mirror = new PageMirror;
    // Qt sends its accessibility events only while a screen reader is said to
    // listen; the page always does.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(OnAccessibilityEvent);
    QTimer::singleShot(0, [] { mirror->Notice(nullptr); });
}
