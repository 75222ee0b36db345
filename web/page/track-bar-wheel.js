// The mouse wheel over the track bar, as over the window's: a notch moves
// it a page (2 positions), away from the reader or to the right towards its
// end, and a page at most however far one event turns it; the smaller steps
// of a trackpad add up to a notch. A turn that can move it is the track
// bar's alone, and the page does not scroll meanwhile; at either end the
// wheel scrolls the page, as it scrolls the window.

// Each engine reports a notch as 120 in the wheel's older fields (checked in
// Chromium, Firefox and WebKit, whose newer fields give 120 pixels, 6 lines
// and 81 pixels for the same notch). Where only the newer ones exist: a
// notch is taken as 100 pixels, 3 lines or a page.
const NOTCH = 120;
const PER_NOTCH = [100, 3, 1];

// How far the wheel turned towards the track bar's end, in notches.
function notches(event) {
    let up = event.wheelDeltaY, left = event.wheelDeltaX;
    if (typeof up !== "number" || typeof left !== "number") {
        const unit = NOTCH / (PER_NOTCH[event.deltaMode] || PER_NOTCH[0]);
        up = -event.deltaY * unit;
        left = -event.deltaX * unit;
    }
    // Shift turns the wheel sideways in some engines; the window takes the
    // wheel as turned.
    if (event.shiftKey && !up)
        [up, left] = [left, 0];
    return (up ? up : -left) / NOTCH;
}

// step(direction): moves the track bar a page towards its end (1) or back
// (-1) and says whether it moved; canMove(direction): whether it could.
// Returns the wheel's handler, for a turn kept before the page's script had come.
export function wheelSteps(element, step, canMove) {
    let turned = 0;
    const wheel = event => {
        // Control and the wheel zoom the page, as the browser has it.
        if (event.ctrlKey || event.metaKey)
            return;
        const now = notches(event);
        if (!now)
            return;
        if (turned && Math.sign(turned) !== Math.sign(now))
            turned = 0;
        turned += now;
        const whole = Math.trunc(turned);
        turned -= whole;
        if (whole ? step(Math.sign(whole)) : canMove(Math.sign(turned)))
            event.preventDefault();
        else
            turned = 0;
    };
    element.addEventListener("wheel", wheel, {passive: false});
    return wheel;
}
