#pragma once

// In a web page Qt has no accessibility bridge: screen readers would find only
// a canvas. This mirrors into the page what the desktop's screen readers are
// given, from the same accessible interfaces: each control of the shown
// windows with its role, name, value and state, the one that has the focus,
// each outcome announcement in a live region, and the error box as a dialog
// with its message. Call once, after the application object exists.
void MirrorAccessibilityIntoPage();
