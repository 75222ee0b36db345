// Starts a Qt program built for WebAssembly in the given canvas. The
// program's JavaScript is loaded as a script, never evaluated from a string,
// so that the page runs under a Content-Security-Policy that forbids eval;
// its WebAssembly is compiled while it streams in, beside that script.
//
//   const start = startQtProgram(name, canvas, {onProgress, onRunning, onError, onExit})
//
// onProgress(received, sent) comes as the WebAssembly arrives: the bytes
// received so far, uncompressed, and the size the server says it sends (its
// Content-Length, compressed where it compresses), or null. onRunning()
// comes just before the program's main() runs, onError(text) if it cannot
// start, onExit(crashed) if it stops. start.cancel() before then keeps it
// from running.
"use strict";

function startQtProgram(name, canvas, handlers) {
    const file = name + ".wasm";

    // Each way the download can fail is said as the reader can act on it:
    // the server's answer, a download cut short, something that is not the
    // program. A server that does not send .wasm as application/wasm cannot
    // have it compiled while it streams in; the whole download is compiled
    // instead.
    async function compile() {
        let response;
        try {
            response = await fetch(file);
        } catch (error) {
            throw new Error(`the server could not be reached for ${file} (${error.message}). ` +
                            "Check the connection and reload the page.");
        }
        if (!response.ok)
            throw new Error(`the server answered "${response.status} ${response.statusText}" for ${file}.`);
        response = counted(response);
        const type = (response.headers.get("Content-Type") || "").split(";")[0].trim().toLowerCase();
        let bytes;
        try {
            if (type === "application/wasm")
                return await WebAssembly.compileStreaming(response);
            bytes = await response.arrayBuffer();
        } catch (error) {
            if (!(error instanceof WebAssembly.CompileError))
                throw new Error(`the download of ${file} broke off before its end (${error.message}). ` +
                                "Check the connection and reload the page.");
            throw notTheProgram(type, error);
        }
        try {
            return await WebAssembly.compile(bytes);
        } catch (error) {
            throw notTheProgram(type, error);
        }
    }

    // The same answer, its bytes counted as they pass on to the compiler.
    function counted(response) {
        if (!handlers.onProgress || !response.body || typeof TransformStream !== "function")
            return response;
        const sent = Number(response.headers.get("Content-Length")) || null;
        let received = 0;
        const counter = new TransformStream({
            transform(chunk, controller) {
                received += chunk.byteLength;
                handlers.onProgress(received, sent);
                controller.enqueue(chunk);
            },
        });
        return new Response(response.body.pipeThrough(counter), {
            status: response.status, statusText: response.statusText, headers: response.headers });
    }

    // The bytes arrived whole, as far as the browser can tell, and do not
    // compile: they are not this program, or the browser lacks a feature of
    // WebAssembly that the program needs.
    function notTheProgram(type, error) {
        return new Error(`${file}${type ? " (sent as " + type + ")" : ""} could not be compiled ` +
                         `(${error.message}). The site's copy on the server may be damaged or incomplete, ` +
                         "or this browser lacks a WebAssembly feature the program needs.");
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
