// Runs as soon as the window has been read, before the rest of the page has
// come: shows the window where the page's own style is in force (where the
// browser or the server's policy keeps the style or the scripts from
// running, the window stays hidden rather than show controls that would do
// nothing, and a line under it says why), gives the track bar the focus, and
// keeps what is done to the track bar and the buttons until the page's
// script takes it (takeKeptInput, window-form.js) and does it, in order.

import {TRACK_BAR_KEYS} from "./track-bar-keys.js";

const window1 = document.getElementById("Form1");
if (getComputedStyle(window1).getPropertyValue("--page-style").trim() === "in-force") {
    window1.hidden = false;
    const trackBar = document.getElementById("TrackBar1");
    // The track bar has the focus as the window opens, where the browser
    // has not put it there itself.
    if (document.activeElement === document.body)
        trackBar.focus();

    const kept = [];
    const keep = event => {
        const control = event.target.closest && event.target.closest("#TrackBar1, #Button1, #Button2");
        if (!control || (event.type === "keydown" && control !== trackBar))
            return;
        if (control === trackBar && event.type === "keydown") {
            if (!TRACK_BAR_KEYS.includes(event.key) || event.altKey || event.ctrlKey || event.metaKey)
                return;
            event.preventDefault(); // the page does not scroll
        }
        if (control === trackBar && event.type === "click")
            return;
        if (control === trackBar && event.type === "wheel")
            event.preventDefault();
        // A scaling takes the factor as it stands when the button is pressed.
        kept.push({event, factor: document.getElementById("Edit1").value});
    };
    const types = ["keydown", "pointerdown", "wheel", "click"];
    for (const type of types)
        addEventListener(type, keep, {capture: true, passive: false});
    window1.takeKeptInput = () => {
        for (const type of types)
            removeEventListener(type, keep, {capture: true});
        delete window1.takeKeptInput;
        return kept;
    };
}
