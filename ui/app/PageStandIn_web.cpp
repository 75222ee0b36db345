#include "PageStandIn.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <emscripten/val.h>

namespace {

// Watches every widget's events until the main window's first paint, then
// leaves: the window's content reaches the canvas at the browser's next frame.
class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->windowType() == Qt::Window) {
            const emscripten::val standIn = emscripten::val::global("transform2dStandIn");
            if (!standIn.isUndefined())
                standIn.call<void>("drawn");
            deleteLater();
        }
        return false;
    }
};

} // namespace

void ReplacePageStandInOnFirstPaint()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaint(application));
}
