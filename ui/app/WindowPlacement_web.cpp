// In a web page the screen is the canvas, which the page sizes for the
// window's layout (and scrolls to, or fits to a touch screen): the window
// fills it, without a frame of its own, and takes the keyboard, as a desktop
// window does when it opens.

#include "WindowPlacement.h"

#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

void ShowWithinScreen(QWidget& window)
{
    window.showFullScreen();
    // The keyboard's focus comes once the events of the window's showing have
    // been handled, the page's mirror of its controls among them: a screen
    // reader then hears the focus arrive on a named window and its focused
    // control, as on the desktop.
    QTimer::singleShot(0, [] {
        emscripten::val canvas = emscripten::val::global("document").call<emscripten::val>(
            "querySelector", std::string("canvas"));
        if (!canvas.isNull())
            canvas.call<void>("focus");
    });
}
