// The page's quiet line under the window, where it says what went wrong (a
// status region: screen readers say it when they are free), and how far the
// page has come, for its style and its tests.

import {parsed} from "./parsed.js";

export const title = document.title;

export function say(text) {
    parsed.then(() => { document.getElementById("status").textContent = text; });
}

// loading, running or failed.
export function setState(state) {
    document.body.dataset.state = state;
}
