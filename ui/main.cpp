#include "DisplayFailure.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>

#include <memory>

namespace {

// The window icon is no part of the window's first frame, and reading it is not
// free: Qt looks through its image format plugins before decoding the file. So it
// is set once the first frame is out: at the window's first paint a call is
// queued, which runs after that paint has been put on the screen.
class IconAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/transform2d.png"))); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // Desktops find the program's menu entry, and with it its name and icon,
    // by this name: Wayland takes it as the window's app id, X11 as its class.
    QGuiApplication::setDesktopFileName(QStringLiteral("dev.transform2d.Transform2D"));
    QCoreApplication::setApplicationName(QGuiApplication::desktopFileName());

    auto displayFailure = std::make_unique<DisplayFailure>(argc, argv);
    QApplication application(argc, argv);
    displayFailure.reset();

    TForm1 Form1;
    IconAfterFirstPaint icon;
    Form1.installEventFilter(&icon);
    Form1.show();
    return QApplication::exec();
}
