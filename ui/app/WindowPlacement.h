#pragma once

class QWidget;

// Shows the main window inside the available area of its screen: at its own
// size when that fits, otherwise as large as fits (the window then scrolls to
// the rest), and never with its title bar or its bottom edge off the screen.
//
// The frame the window manager adds is known only once the window is on the
// screen, so the window opens no larger than the available area and is
// brought within it, frame and all, right after its first frame.
void ShowWithinScreen(QWidget& window);
