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
    loader.loadEmscriptenModule("@PROJECT_NAME@");
})();
