#include "LayoutScroller.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// A scroll bar while it is needed, none while it is not; a new bar calls
// `moved` whenever its value changes.
template <typename Moved>
void Keep(QScrollBar*& bar, bool needed, Qt::Orientation orientation, QWidget* window, Moved moved)
{
    if (needed && !bar) {
        bar = new QScrollBar(orientation, window);
        QObject::connect(bar, &QScrollBar::valueChanged, window, moved);
        bar->setObjectName(orientation == Qt::Horizontal ? QStringLiteral("horizontalScrollBar")
                                                         : QStringLiteral("verticalScrollBar"));
        bar->show();
    } else if (!needed && bar) {
        delete bar;
        bar = nullptr;
    }
}

void SetRange(QScrollBar* bar, int layoutLength, int viewLength)
{
    if (!bar)
        return;
    bar->setRange(0, layoutLength - viewLength);
    bar->setPageStep(viewLength);
    bar->setSingleStep(20);
}

} // namespace

LayoutScroller::LayoutScroller(QWidget* scrolled, QSize layout)
    : QObject(scrolled), window(scrolled), layoutSize(layout)
{
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls.emplace_back(child, child->pos());
    window->installEventFilter(this);
    // Whatever the keyboard moves to, the eye can see. The focus the window
    // gets as it opens or is activated again leaves the view where it was:
    // a window opens at the top of its layout.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (before)
            Reveal(now);
    });
}

bool LayoutScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window)
        return false;
    if (event->type() == QEvent::Resize) {
        FitToWindow();
    } else if (event->type() == QEvent::Wheel) {
        // A turn of the wheel that no control took scrolls, as in any scrolled view.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const bool sideways = std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
        if (QScrollBar* bar = (sideways || !vertical) ? horizontal : vertical) {
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    return false;
}

void LayoutScroller::FitToWindow()
{
    const QSize size = window->size();
    const int extent = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    bool needHorizontal = size.width() < layoutSize.width();
    bool needVertical = size.height() < layoutSize.height();
    // A bar along one edge takes room from the other direction.
    needVertical = needVertical || (needHorizontal && size.height() - extent < layoutSize.height());
    needHorizontal = needHorizontal || (needVertical && size.width() - extent < layoutSize.width());

    const auto place = [this] { Place(); };
    Keep(horizontal, needHorizontal, Qt::Horizontal, window, place);
    Keep(vertical, needVertical, Qt::Vertical, window, place);
    const QSize view(size.width() - (vertical ? extent : 0), size.height() - (horizontal ? extent : 0));
    SetRange(horizontal, layoutSize.width(), view.width());
    SetRange(vertical, layoutSize.height(), view.height());
    if (horizontal) {
        horizontal->setGeometry(0, view.height(), view.width(), extent);
        horizontal->raise();
    }
    if (vertical) {
        vertical->setGeometry(view.width(), 0, extent, view.height());
        vertical->raise();
    }
    Place();
}

QPoint LayoutScroller::Offset() const
{
    return {horizontal ? horizontal->value() : 0, vertical ? vertical->value() : 0};
}

void LayoutScroller::Place()
{
    const QPoint offset = Offset();
    for (const auto& [control, position] : controls)
        control->move(position - offset);
}

void LayoutScroller::Reveal(QWidget* focused)
{
    if (!focused || (!horizontal && !vertical) || !window->isAncestorOf(focused))
        return;
    // The focused widget's rectangle in the layout, scrolled into the view with
    // a small margin, the least distance that shows it.
    constexpr int margin = 8;
    const QRect inLayout(focused->mapTo(window, QPoint(0, 0)) + Offset(), focused->size());
    const auto reveal = [&](QScrollBar* bar, int start, int length) {
        if (!bar)
            return;
        const int view = bar->pageStep();
        int value = bar->value();
        if (start - margin < value)
            value = start - margin;
        else if (start + length + margin > value + view)
            value = std::min(start - margin, start + length + margin - view);
        bar->setValue(value);
    };
    reveal(horizontal, inLayout.x(), inLayout.width());
    reveal(vertical, inLayout.y(), inLayout.height());
}
