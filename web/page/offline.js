// Keeps the site on the device, so that the page starts without the network
// or its server, and puts a newer version from the server into use whole.
//
// As the page starts, a newer version is taken if it is ready within a few
// seconds (its check, its download and its storing together): the page then
// hands over to it and loads itself again. A version not ready by then never
// takes over while a page runs: it waits, stored, for the next start. Where
// a version could not be stored, the worker says why, and so does the page.

import {title} from "./status.js";

const WAIT = 4000;
// The hand-over, once asked for, takes milliseconds; this is its bound.
const HAND_OVER = 3000;

const supported = "serviceWorker" in navigator;

// Resolves true when a newer version has taken over the page (it is to be
// loaded again), false when the version at hand is to start.
export function newerVersionTookOver() {
    if (!supported || !navigator.serviceWorker.controller)
        return Promise.resolve(false);
    return new Promise(resolve => {
        let late = false;
        const deadline = setTimeout(() => { late = true; resolve(false); }, WAIT);
        readyVersion().then(next => {
            if (late)
                return;
            clearTimeout(deadline);
            if (next)
                handOver(next).then(resolve);
            else
                resolve(false);
        }, () => { clearTimeout(deadline); resolve(false); });
    });
}

// A newer version, stored whole and waiting to take over, or null.
async function readyVersion() {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration)
        return null;
    await registration.update().catch(() => {});
    const next = registration.installing || registration.waiting;
    return next && await settled(next) === "installed" ? next : null;
}

// Asks the newer version to take over; true once it has.
function handOver(next) {
    return new Promise(resolve => {
        const done = tookOver => { clearTimeout(bound); resolve(tookOver); };
        const bound = setTimeout(done, HAND_OVER, false);
        navigator.serviceWorker.addEventListener("controllerchange", () => done(true), {once: true});
        next.addEventListener("statechange", () => { if (next.state === "redundant") done(false); });
        next.postMessage("take over");
    });
}

// The state a new worker comes to once it is no longer installing.
function settled(worker) {
    return new Promise(resolve => {
        const done = () => worker.state !== "installing" && (resolve(worker.state), true);
        if (!done())
            worker.addEventListener("statechange", done);
    });
}

// Why a version could not be stored, as the worker tells it: the connection
// failed on one of its files, a file is not the build's (a host that changes
// files as it sends them, an upload not yet complete), or the browser would
// not store it (its storage full).
function whyNotKept({update, cause, file, detail}) {
    if (cause === "storage")
        return `${update ? "A newer version" : title} could not be kept for use offline: the browser would not ` +
               `store it (${detail}).`;
    if (cause === "network")
        return update
            ? `A newer version of ${title} could not be downloaded (${file}: ${detail}). This version goes on ` +
              "running, and the next start tries again."
            : `${title} could not be kept for use offline this time (${file}: ${detail}). It works while online, ` +
              "and the next visit tries again.";
    return update
        ? `A newer version on the server could not be taken: its ${file} is not the build's (an upload not yet ` +
          "complete, or a host that changes files as it sends them). This version goes on running."
        : `This copy of the page cannot be kept for use offline: the server's ${file} is not the build's (a host ` +
          "that changes files as it sends them, or an upload not yet complete). It works while online.";
}

// Says, through say(text), what the worker reports.
export function listenToWorker(say) {
    if (!supported)
        return;
    navigator.serviceWorker.addEventListener("message", event => {
        if (event.data && event.data.notKept)
            say(whyNotKept(event.data.notKept));
    });
    navigator.serviceWorker.startMessages();
}

// Registered once the window runs, so that it does not compete with the
// page's own downloads.
export function keepOnDevice() {
    if (supported)
        navigator.serviceWorker.register("sw.js").catch(error => console.warn(error));
}
