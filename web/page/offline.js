// Keeps the site on the device, so that the page starts without the network
// or its server, and puts a newer version from the server into use whole.
//
// Before the window starts, a newer version the server has is taken if it
// comes within a few seconds (its check, its download and its hand-over
// together); on a slow or stalled link the version at hand starts then, and
// the new one goes on downloading and takes over at a later start.

const WAIT = 4000;

// Resolves true when a newer version has taken over the page (it is to be
// loaded again), false when the version at hand is to start.
export async function newerVersionTookOver() {
    if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller)
        return false;
    const deadline = new Promise(resolve => setTimeout(resolve, WAIT, false));
    return Promise.race([takeOver(), deadline]).catch(() => false);
}

async function takeOver() {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration)
        return false;
    await registration.update().catch(() => {});
    const next = registration.installing || registration.waiting;
    if (!next || await settled(next) !== "installed")
        return false;
    const tookOver = new Promise(resolve =>
        navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), {once: true}));
    next.postMessage("take over");
    return tookOver;
}

// The state a new worker comes to once it is no longer installing.
function settled(worker) {
    return new Promise(resolve => {
        const done = () => worker.state !== "installing" && (resolve(worker.state), true);
        if (!done())
            worker.addEventListener("statechange", done);
    });
}

// Registered once the window runs, so that it does not compete with the
// page's own downloads. A copy of the site whose files are not the build's
// (a host that rewrites them as it serves them) cannot be kept: the reader
// is told, quietly, that the page will not work offline.
export function keepOnDevice(say) {
    if (!("serviceWorker" in navigator))
        return;
    navigator.serviceWorker.register("sw.js").then(async registration => {
        const installing = registration.installing;
        if (installing && await settled(installing) === "redundant")
            say("This copy of the page cannot be kept for use offline: the server changes its files as " +
                "it sends them. It works while online.");
    }, error => console.warn(error));
}
