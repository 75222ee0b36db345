// In a web page the screen is the canvas, which the page makes exactly as
// large as the window's layout (and scrolls to, if the browser's window is
// smaller): the window fills it, without a frame of its own, and takes the
// keyboard at once, as a desktop window does when it opens.

#include "WindowPlacement.h"

#include <QWidget>

#include <emscripten/val.h>

void ShowWithinScreen(QWidget& window)
{
    window.showFullScreen();
    emscripten::val canvas = emscripten::val::global("document").call<emscripten::val>(
        "querySelector", std::string("canvas"));
    if (!canvas.isNull())
        canvas.call<void>("focus");
}
