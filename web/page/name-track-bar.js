// Has Orca name the track bar as the page opens in Chromium on Linux, as it
// does in Firefox. Chromium tells screen readers nothing of the page until
// it has loaded, and then of the focus first: Orca takes that focus as the
// page's, silently, and the track bar's name and position are not said.
// Once the page has loaded, the focus goes to the window and back, each in
// an update of its own (Chromium sends them at most every half second), and
// Orca says the track bar then. Keys that come meanwhile go to the track bar, and Tab on from it.

const BETWEEN = 600;

function orcaMayListen() {
    const agent = navigator.userAgentData;
    return !!agent && agent.platform === "Linux" && agent.brands.some(brand => brand.brand === "Chromium");
}

export function nameTrackBarOnceLoaded(trackBar, window1) {
    if (!orcaMayListen())
        return;
    let acted = false;
    const act = () => { acted = true; };
    addEventListener("keydown", act, {capture: true, once: true});
    addEventListener("pointerdown", act, {capture: true, once: true});
    const forward = event => {
        if (event.target !== window1)
            return;
        trackBar.focus();
        // Tab goes on from the track bar, as it would have.
        if (event.key === "Tab")
            return;
        trackBar.dispatchEvent(new KeyboardEvent("keydown", event));
        event.preventDefault();
    };
    addEventListener("load", () => setTimeout(() => {
        if (acted || document.activeElement !== trackBar)
            return;
        window1.addEventListener("keydown", forward);
        window1.focus();
        setTimeout(() => {
            window1.removeEventListener("keydown", forward);
            if (document.activeElement === window1)
                trackBar.focus();
        }, BETWEEN);
    }, BETWEEN), {once: true});
}
