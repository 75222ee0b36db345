// The keys the track bar takes, as the window's does: the arrows by a line,
// Page Up and Page Down by a page, Home and End to either end.
export const TRACK_BAR_KEYS = ["ArrowRight", "ArrowUp", "ArrowLeft", "ArrowDown", "PageUp", "PageDown", "Home", "End"];
