// Loads the program into the page's canvas and tells the reader how that
// goes; keeps the site on the device for starts without the network.
"use strict";

(function () {
    const screen = document.getElementById("screen");
    const standIn = window.transform2dStandIn;
    const title = document.title;

    if (typeof WebAssembly !== "object") {
        standIn.failed("This page needs a browser that runs WebAssembly, such as a current " +
                       "Chrome, Edge, Firefox or Safari. This one does not, so " + title +
                       " cannot start here.");
        return;
    }

    function start() {
        standIn.say("Loading " + title + "…");
        const program = startQtProgram("@TRANSFORM2D_PAGE_PROGRAM@", screen, {
            onProgress: standIn.progress,
            onRunning() {
                standIn.starting();
                keepOnDevice();
            },
            // A download that failed may come whole at a second try.
            onError(text) { standIn.failed(title + " could not start: " + text, start); },
            onExit(crashed) {
                standIn.stopped(title + " has stopped" + (crashed ? " after an error" : "") +
                                ". Reload the page to start it again.");
            },
        });
        // Asked while the program downloads: a first WebGL context takes a
        // while to make.
        if (!document.createElement("canvas").getContext("webgl")) {
            program.cancel();
            standIn.failed(title + " draws with WebGL, which this browser has turned off or " +
                           "cannot use here, so it cannot start.");
        }
    }

    // The service worker keeps this version of the site; the program starts
    // from it when the server cannot be reached. Registered once the program
    // runs, so that it does not compete with the program's own download.
    function keepOnDevice() {
        if ("serviceWorker" in navigator)
            navigator.serviceWorker.register("sw.js").catch(error => console.warn(error));
    }

    // A newer version found on the server goes into use whole, before the
    // program starts: the page reloads under it. The page waits for it a
    // few seconds at most (the check, the new version's download and the
    // hand-over together): on a slow or stalled link, or none, the version
    // at hand starts then, while the new one goes on downloading and takes
    // over at a later start once it is stored whole.
    const WAIT = 4000;
    const later = () => new Promise(resolve => setTimeout(resolve, WAIT, null));

    async function storedNewerVersion(registration) {
        await registration.update().catch(() => {});
        const next = registration.installing || registration.waiting;
        if (!next)
            return null;
        await new Promise(resolve => {
            const settled = () => next.state !== "installing";
            if (settled())
                return resolve();
            next.addEventListener("statechange", () => settled() && resolve());
        });
        return next.state === "installed" ? next : null;
    }

    async function newerVersionTakesOver() {
        if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller)
            return false;
        const registration = await navigator.serviceWorker.getRegistration();
        if (!registration)
            return false;
        const next = await Promise.race([storedNewerVersion(registration), later()]);
        if (!next)
            return false;
        const tookOver = new Promise(resolve =>
            navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), {once: true}));
        next.postMessage("take over");
        // Should it not take over (it can turn redundant), the version at
        // hand runs.
        return Boolean(await Promise.race([tookOver, later()]));
    }

    newerVersionTakesOver().then(reload => reload ? location.reload() : start(), start);
})();
