// What the reader did while the page was starting, kept across the reload
// that puts a newer version into use: the controls as they stood and the
// actions not yet done, for the new page to take up where this one stopped.
// Kept in the tab's session storage under the page's address, and read once.

const KEY = `transform2d: carried over from ${location.pathname}`;

// What a page before this one left, or null.
export function carriedOver() {
    try {
        const kept = sessionStorage.getItem(KEY);
        sessionStorage.removeItem(KEY);
        const carried = kept && JSON.parse(kept);
        return whole(carried) ? carried : null;
    } catch {
        return null;
    }
}

const ACTIONS = {turn: a => Number.isInteger(a.position), scale: a => typeof a.text === "string", clear: () => true};

function whole(carried) {
    return carried !== null && typeof carried === "object" && Number.isInteger(carried.position) &&
           Array.isArray(carried.fields) && carried.fields.every(field => typeof field === "string") &&
           Array.isArray(carried.actions) &&
           carried.actions.every(action => action && ACTIONS.hasOwnProperty(action.kind) && ACTIONS[action.kind](action));
}

// Keeps what snapshot() gives as the page goes: nothing can be done to it
// after that.
export function carryOverOnReload(snapshot) {
    addEventListener("pagehide", () => {
        try {
            sessionStorage.setItem(KEY, JSON.stringify(snapshot()));
        } catch {
            // Storage refused (a private window's quota): the new page starts afresh.
        }
    }, {once: true});
}
