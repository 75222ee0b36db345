#include "Unit1.h"

#include <QApplication>
#include <QIcon>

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
    QApplication application(argc, argv);

    TForm1 Form1;
    IconAfterFirstPaint icon;
    Form1.installEventFilter(&icon);
    Form1.show();
    return QApplication::exec();
}
