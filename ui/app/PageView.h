#pragma once

// In a web page on a touch screen the page fits the window to the screen and
// zooms it under two fingers (view.js); the program draws at that zoom, in
// the device's own pixels. This connects the program to the page's view: the
// zoom, which touches start on a control (the program's) and which pan or
// zoom the page, and dialogs brought into view. Call once, after the
// application object exists and before the window is shown.
void ConnectPageView();
