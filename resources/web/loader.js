// Starts a Qt program built for WebAssembly in the given canvas. The
// program's JavaScript is loaded as a script, never evaluated from a string,
// so that the page runs under a Content-Security-Policy that forbids eval;
// its WebAssembly is compiled while it streams in, beside that script.
//
//   const start = startQtProgram(name, canvas, {onRunning, onError, onExit})
//
// onRunning() comes just before the program's main() runs, onError(text) if
// it cannot start, onExit(crashed) if it stops. start.cancel() before then
// keeps it from running.
"use strict";

function startQtProgram(name, canvas, handlers) {
    function compile() {
        const response = fetch(name + ".wasm");
        // A server that does not send .wasm as application/wasm makes
        // streaming compilation fail; compiling the whole download still works.
        return WebAssembly.compileStreaming(response).catch(() =>
            response.then(r => r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status + " " + r.statusText)))
                .then(bytes => WebAssembly.compile(bytes)));
    }

    function loadScript() {
        return new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = name + ".js";
            script.onload = resolve;
            script.onerror = () => reject(new Error("could not load " + script.src));
            document.head.appendChild(script);
        });
    }

    let stopped = false;
    function stop(crashed) {
        if (!stopped) {
            stopped = true;
            handlers.onExit(crashed);
        }
    }

    let cancelled = false;
    const wasm = compile();
    Promise.all([wasm, loadScript()]).then(([module]) => {
        if (cancelled)
            return;
        // Emscripten's output (MODULARIZE, EXPORT_NAME as Qt sets it) puts this
        // factory in the global scope.
        return createQtAppInstance({
            instantiateWasm(imports, instantiated) {
                WebAssembly.instantiate(module, imports).then(
                    instance => instantiated(instance, module),
                    error => handlers.onError(String(error)));
                return {};
            },
            locateFile: file => file,
            // Qt's platform finds the canvas to draw into here.
            qtContainerElements: [canvas],
            setStatus(text) {
                if (text.startsWith("Running"))
                    handlers.onRunning();
            },
            print: text => console.log(text),
            printErr: text => console.warn(text),
            onAbort: () => stop(true),
            // Qt's event loop returns from main() and keeps running: only a
            // non-zero status is an end.
            quit(status, exception) {
                if (status !== 0)
                    stop(!(exception && exception.name === "ExitStatus"));
            },
        });
    }).catch(error => cancelled || handlers.onError(String(error && error.message || error)));
    return { cancel() { cancelled = true; } };
}
