#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <utility>
#include <vector>

class QScrollBar;
class QWidget;

// Keeps every control of a window with a fixed layout within reach when the
// window is smaller than its layout: scroll bars appear along the edges that
// cut the layout off, and the controls move with them. The window's own size
// keeps its meaning; only where the controls stand changes.
//
// While the layout fits, the window has no scroll bars at all, so it looks,
// reads to assistive technologies and tabs exactly as without this.
class LayoutScroller : public QObject {
public:
    // Takes the window's child widgets where they stand now as the layout.
    LayoutScroller(QWidget* scrolled, QSize layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToWindow();
    void Place();
    void Reveal(QWidget* focused);
    QPoint Offset() const;

    QWidget* window;
    QSize layoutSize;
    std::vector<std::pair<QWidget*, QPoint>> controls; // and where the layout puts each
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};
