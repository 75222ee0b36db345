// While the program loads, the page shows the program's own first picture of
// its window in the canvas's place and at its size, with how far the loading
// has come over it; once the program has drawn its window, the picture goes.
// Nothing moves then: the canvas has had its place in the page all along.
//
// The page's state is the body's data-state: "loading", "starting" (the
// program runs, its window not drawn yet), "running", "failed" or "stopped".
"use strict";

window.transform2dStandIn = (function () {
    const body = document.body;
    const picture = document.getElementById("stand-in");
    const status = document.getElementById("status");
    const bar = document.getElementById("progress");
    const progressText = document.getElementById("progress-text");
    const retry = document.getElementById("retry");
    const title = document.title;
    const standIn = { say, progress, starting, drawn, failed, stopped };

    let statusText = status.textContent;
    function say(text) {
        statusText = text;
        status.textContent = text;
    }

    // How much of the program has come, as the server sends it: compressed,
    // where the server compresses it (its Content-Length, where it says one)
    // in proportion to the uncompressed bytes counted. And, once a second of
    // it has come, about how long the rest will take at that speed.
    const total = Number(bar.max) || 0;
    let firstAt = 0, shownAt = 0;
    function progress(received, sent) {
        if (!total)
            return;
        const now = performance.now();
        if (!firstAt) {
            firstAt = now;
            bar.hidden = false;
        }
        // The bar moves a hundredth at a time, which is all a reader is told.
        const step = Math.floor(100 * Math.min(received, total) / total) * total / 100;
        if (step !== bar.value)
            bar.value = step;
        if (now - shownAt < 250 && received < total)
            return;
        shownAt = now;
        const size = sent || total;
        const megabytes = bytes => (bytes / 1e6).toFixed(1);
        let text = `${megabytes(size * Math.min(received, total) / total)} of ${megabytes(size)} MB`;
        const seconds = (now - firstAt) / 1000;
        if (seconds >= 1 && received < total) {
            const left = (total - received) / (received / seconds);
            if (left >= 90)
                text += `, about ${Math.round(left / 60)} min left`;
            else if (left >= 2)
                text += `, about ${left < 10 ? Math.round(left) : 5 * Math.round(left / 5)} s left`;
        }
        progressText.textContent = text;
        bar.setAttribute("aria-valuetext", text);
    }

    // The program's start, from its main() to its window on the screen, is
    // marked on the page's timeline (the browser's developer tools show it).
    function starting() {
        performance.mark("transform2d-main");
        bar.hidden = true;
        progressText.textContent = "";
        say("Starting " + title + "…");
        body.dataset.state = picture ? "starting" : "running";
    }

    // Called by the program once it has painted its window: the browser puts
    // that on the canvas at its next frame, and the picture goes at the one
    // after.
    function drawn() {
        performance.mark("transform2d-painted");
        requestAnimationFrame(() => requestAnimationFrame(() => {
            if (body.dataset.state !== "starting")
                return;
            body.dataset.state = "running";
            performance.measure("transform2d-start", "transform2d-main");
        }));
    }

    // A failure to load that trying again may mend offers to; the page then
    // loads the program anew.
    function failed(text, tryAgain) {
        body.dataset.state = "failed";
        bar.hidden = true;
        progressText.textContent = "";
        say(text);
        retry.hidden = !tryAgain;
        retry.onclick = () => {
            retry.hidden = true;
            firstAt = shownAt = 0;
            bar.value = 0;
            body.dataset.state = "loading";
            tryAgain();
        };
    }

    function stopped(text) {
        body.dataset.state = "stopped";
        say(text);
    }

    // The picture is not the window yet: a tap, click or key meant for it is
    // answered by the status line (which readers speak) rather than lost
    // without a word. The page's and the browser's own keys (Tab, reload)
    // are left alone.
    const WINDOW_KEYS = /^(.|Enter|Backspace|Delete|Arrow\w+|Home|End|Page\w+|Escape)$/u;
    let notYetTimer = 0;
    function notYet(event) {
        const state = body.dataset.state;
        if (state !== "loading" && state !== "starting")
            return;
        // Keys go to the page's own links and buttons where they have the focus.
        if (event.type === "keydown" && (event.ctrlKey || event.altKey || event.metaKey ||
                                         !WINDOW_KEYS.test(event.key) || event.target !== document.body))
            return;
        status.textContent = `${title} does not answer yet: it takes taps, clicks and keys once it has loaded. ` +
                             statusText;
        clearTimeout(notYetTimer);
        notYetTimer = setTimeout(() => { status.textContent = statusText; }, 4000);
    }
    if (picture)
        picture.addEventListener("pointerdown", notYet);
    window.addEventListener("keydown", notYet);

    return standIn;
})();
