#include "PageView.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <utility>
#include <vector>

using emscripten::val;

namespace {

val View()
{
    return val::global("transform2dView");
}

// The zoom is the screen's scale factor: the canvas is that much larger or
// smaller in CSS pixels than the window, which keeps its size in its own
// units and is drawn at the device pixel ratio times the zoom. The page has
// sized the canvas already.
void SetZoom(double zoom)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Qt keeps where a window stands in the screen's pixels: a dialog keeps
    // its place and size in the window's units only if told them again.
    std::vector<std::pair<QPointer<QWindow>, QRect>> placed;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !(window->windowStates() & Qt::WindowFullScreen))
            placed.emplace_back(window, window->geometry());

    QHighDpiScaling::setScreenFactor(screen, zoom);
    // The platform reads the canvas's new size, and the full-screen window
    // takes it.
    val::module_property("qtResizeAllScreens")(val::undefined());

    for (const auto& [window, geometry] : placed)
        if (window)
            window->setGeometry(geometry);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->update();
}

bool DialogOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

// A touch is the program's where it starts on a control (a widget that takes
// the focus: the track bar, the fields, the buttons) or while a dialog is
// open; on the picture, the labels and the window's background it pans or
// zooms the page. The point is in the window's units.
bool TakesTouchAt(double x, double y)
{
    if (DialogOpen())
        return true;
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    for (QWidget* widget = QApplication::widgetAt(origin + QPointF(x, y).toPoint()); widget;
         widget = widget->parentWidget())
        if (widget->focusPolicy() != Qt::NoFocus)
            return true;
    return false;
}

// A dialog that opens is brought wholly into view, once its opening has
// been handled (bringing it into view may change the zoom).
void RevealDialog(QWindow* window)
{
    if (!window || (window->windowStates() & Qt::WindowFullScreen))
        return;
    QTimer::singleShot(0, window, [window] {
        if (!window->isVisible())
            return;
        const QRect frame = window->frameGeometry().translated(-window->screen()->geometry().topLeft());
        View().call<void>("reveal", frame.x(), frame.y(), frame.width(), frame.height());
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(transform2d_page_view)
{
    emscripten::function("transform2dSetZoom", &SetZoom);
    emscripten::function("transform2dTakesTouchAt", &TakesTouchAt);
    emscripten::function("transform2dDialogOpen", &DialogOpen);
}

void ConnectPageView()
{
    const val view = View();
    if (view.isUndefined())
        return;
    // No window exists yet: the screen's factor is all there is to set.
    const double zoom = view["zoom"].as<double>();
    if (zoom != 1)
        QHighDpiScaling::setScreenFactor(QGuiApplication::primaryScreen(), zoom);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &RevealDialog);
    view.call<void>("connect", val::module_property("transform2dSetZoom"),
                    val::module_property("transform2dTakesTouchAt"), val::module_property("transform2dDialogOpen"));
}
