#include "CommandLine.h"
#include "PlatformStart.h"
#include "Unit1.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QIcon>

namespace {

// Every size the project ships, each rendered from the icon's drawing, so that
// a title bar or a task switcher at any scale picks a sharp one. (Qt's SVG icon
// engine would keep only one of these renderings beside the drawing.)
QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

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
                qApp, [] { QApplication::setWindowIcon(WindowIcon()); },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    PlatformStart::PrepareOutput();
    if (const auto status = HandleCommandLine(argc, argv))
        return *status;

    PlatformStart platform(argc, argv);
    QApplication application(argc, argv);
    platform.ApplicationReady();

    TForm1 Form1;
    IconAfterFirstPaint icon;
    Form1.installEventFilter(&icon);
    ShowWithinScreen(Form1);
    return QApplication::exec();
}
