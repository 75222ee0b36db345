// Starts the page, once it has been read (first-input.js has shown the
// window and kept what was done to it meanwhile): the window's controls, a
// newer version of the site if the server has one ready in time, then the
// form's module under the window, then the site kept on the device. The
// status line says what went wrong, if anything does.

import {carriedOver, carryOverOnReload} from "./carry-over.js";
import {loadForm} from "./form-module.js";
import {keepOnDevice, listenToWorker, newerVersionTookOver} from "./offline.js";
import {say, setState, title} from "./status.js";
import {startWindow} from "./window-form.js";

function reportFailure(error) {
    console.error(error);
    say(`${title} could not finish an action: ${error.message}. What you do next is still done; reloading the ` +
        "page starts it afresh.");
}

if (typeof WebAssembly !== "object") {
    say(`This browser does not run WebAssembly, which ${title} needs to draw its picture, so the ` +
        "controls change nothing here. A current Chrome, Edge, Firefox or Safari runs it.");
    setState("failed");
} else {
    listenToWorker(say);
    // A page loaded again for a newer version takes up what the one before
    // it was doing, and looks for no newer version again: the start keeps
    // one limit, reload included.
    const carried = carriedOver();
    const page = startWindow(carried, reportFailure);
    const formLoaded = (carried ? Promise.resolve(false) : newerVersionTookOver()).then(tookOver => {
        if (!tookOver)
            return loadForm();
        carryOverOnReload(() => page.snapshot());
        location.reload();
        return new Promise(() => {}); // the page goes
    });
    page.run(formLoaded)
        .then(() => {
            setState("running");
            keepOnDevice();
        })
        .catch(error => {
            setState("failed");
            say(`${title} could not start: ${error.message}.`);
        });
}
