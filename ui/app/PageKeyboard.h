#pragma once

// In a web page on a touch screen, the on-screen keyboard types into the
// program's fields through an input of the page (keyboard.js). This keeps
// that input on the focused field, with the field's text and selection, and
// makes the field what the input holds after each change. Call once, after
// the application object exists.
void ConnectPageKeyboard();
