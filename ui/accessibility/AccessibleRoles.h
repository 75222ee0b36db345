#pragma once

// Tells assistive technologies what the program's own widgets are, where Qt's
// guess from their base classes would mislead: the main window is a window
// with a caption (not a bare filler), the image control is a graphic whose name
// and description say what it shows, and the error box is an alert whose
// message reads as text. Safe to call more than once.
void InstallAccessibleRoles();

