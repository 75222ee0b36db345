#include "WindowPlacement.h"

#include <QEvent>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// The client size to open at in the room there is: the layout, plus room for
// a scroll bar along each edge the room cuts the layout off at.
QSize FittingSize(const QWidget& window, QSize layout, QSize room)
{
    const int extent = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const QSize wanted = layout + QSize(layout.height() > room.height() ? extent : 0,
                                        layout.width() > room.width() ? extent : 0);
    return wanted.boundedTo(room);
}

void FitFrameIntoScreen(QWidget& window, QSize layout)
{
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (available.contains(frame))
        return;
    const QSize frameExtra = frame.size() - window.size();
    const QSize client = FittingSize(window, layout, available.size() - frameExtra);
    const QSize outer = client + frameExtra;
    window.resize(client);
    // For a window, move() places the frame's top-left corner.
    window.move(std::clamp(frame.x(), available.left(), available.right() + 1 - outer.width()),
                std::clamp(frame.y(), available.top(), available.bottom() + 1 - outer.height()));
}

// Fits the frame once, after the window's first paint, when the window manager
// has framed and placed it.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, QSize layoutSize) : QObject(&window), layout(layoutSize)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(
                window, [window, size = layout] { FitFrameIntoScreen(*window, size); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QSize layout;
};

} // namespace

void ShowWithinScreen(QWidget& window)
{
    const QSize layout = window.size();
    window.resize(FittingSize(window, layout, window.screen()->availableGeometry().size()));
    new AfterFirstPaint(window, layout);
    window.show();
}
