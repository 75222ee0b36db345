#pragma once

// In a web page the program's first picture of its window stands in for it
// while the program loads (stand-in.js). This tells the page when the window
// has been painted, so that the picture goes exactly when the window can take
// its place. Call once, before the window is shown.
void ReplacePageStandInOnFirstPaint();
