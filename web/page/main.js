// Starts the page: the window's controls at once, a newer version of the
// site if the server has one at hand, then the form's module under the
// window, then the site kept on the device. The status line says what went
// wrong, if anything does.

import {loadForm} from "./form-module.js";
import {keepOnDevice, newerVersionTookOver} from "./offline.js";
import {startWindow} from "./window-form.js";

const status = document.getElementById("status");
const say = text => { status.textContent = text; };
// How far the page has come, for its style and its tests: loading, running
// or failed.
const state = value => { document.body.dataset.state = value; };
const title = document.title;

if (typeof WebAssembly !== "object") {
    say(`This browser does not run WebAssembly, which ${title} needs to draw its picture, so the ` +
        "controls change nothing here. A current Chrome, Edge, Firefox or Safari runs it.");
    state("failed");
} else {
    const formLoaded = newerVersionTookOver().then(reload => {
        if (!reload)
            return loadForm("transform2d.wasm");
        location.reload();
        return new Promise(() => {}); // the page goes
    });
    startWindow(formLoaded)
        .then(() => {
            state("running");
            keepOnDevice(say);
        })
        .catch(error => {
            state("failed");
            say(`${title} could not start: ${error.message}. Reload the page to try again.`);
        });
}
