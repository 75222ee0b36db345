// In a web page the screen is the canvas, which the page makes exactly as
// large as the window's layout (and scrolls to, if the browser's window is
// smaller): the window fills it, without a frame of its own.

#include "WindowPlacement.h"

#include <QWidget>

void ShowWithinScreen(QWidget& window)
{
    window.showFullScreen();
}
