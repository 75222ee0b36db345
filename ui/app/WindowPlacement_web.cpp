// In a web page the screen is the canvas, which the page sizes for the
// window's layout (and scrolls to, or fits to a touch screen): the window
// fills it, without a frame of its own, and takes the keyboard, as a desktop
// window does when it opens.

#include "WindowPlacement.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

namespace {

void FocusCanvas()
{
    emscripten::val canvas = emscripten::val::global("document").call<emscripten::val>(
        "getElementById", std::string("screen"));
    if (!canvas.isNull())
        canvas.call<void>("focus");
}

} // namespace

void ShowWithinScreen(QWidget& window)
{
    window.showFullScreen();
    // The page's keyboard focus comes once one of the window's controls has
    // Qt's, and once what that set off has been handled, the page's mirror
    // of the controls among it (two turns of the event loop: the mirror hears
    // of the focus after this does). A screen reader then hears the focus
    // arrive on the named window's focused control, not on a bare canvas.
    auto focusCanvasLater = [] {
        QTimer::singleShot(0, [] { QTimer::singleShot(0, FocusCanvas); });
    };
    if (QApplication::focusWidget()) {
        focusCanvasLater();
        return;
    }
    auto* waiting = new QMetaObject::Connection;
    *waiting = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                [waiting, focusCanvasLater](QWidget*, QWidget* now) {
                                    if (!now)
                                        return;
                                    QObject::disconnect(*waiting);
                                    delete waiting;
                                    focusCanvasLater();
                                });
}
