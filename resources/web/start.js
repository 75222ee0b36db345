// Loads the program into the page's canvas and tells the reader how that goes.
"use strict";

(function () {
    const status = document.getElementById("status");
    const screen = document.getElementById("screen");
    const title = document.title;

    function say(text) {
        status.textContent = text;
        status.hidden = false;
        screen.hidden = true;
    }

    // The window fills the canvas, and is drawn into its pixels one to one
    // only where its size comes to a whole number of device pixels: at 150 %
    // the layout's 653 CSS pixels would be 979.5, and the window's 980 rows
    // would be squeezed into 979. So the canvas takes the least size at or
    // above the layout's that does (722 x 654 at 150 %), and the window gains
    // a row or two of its background at its edges. Kept so when the density
    // changes (browser zoom, another screen).
    function fitCanvas() {
        const ratio = window.devicePixelRatio || 1;
        for (const [side, layout] of [["width", @TRANSFORM2D_WIDTH@], ["height", @TRANSFORM2D_HEIGHT@]]) {
            let size = layout;
            while (size < layout + 64 && Math.abs(size * ratio - Math.round(size * ratio)) > 1e-6)
                ++size;
            screen.style[side] = (size < layout + 64 ? size : layout) + "px";
        }
    }
    fitCanvas();
    // Before the program's own listener, which reads the size.
    window.addEventListener("resize", fitCanvas);

    if (typeof WebAssembly !== "object") {
        say("This page needs a browser that runs WebAssembly, such as a current " +
            "Chrome, Edge, Firefox or Safari. This one does not, so " + title +
            " cannot start here.");
        return;
    }

    const loader = QtLoader({
        canvasElements: [screen],
        showLoader: function () { say("Loading " + title + "…"); },
        showError: function (text) { say(title + " could not start: " + text); },
        showExit: function () {
            say(title + " has stopped" + (loader.crashed ? " after an error" : "") +
                ". Reload the page to start it again.");
        },
        showCanvas: function () {
            status.hidden = true;
            screen.hidden = false;
        },
    });
    loader.loadEmscriptenModule("@TRANSFORM2D_PAGE_PROGRAM@");
})();
