// The page's script runs as soon as the window has been read, before the
// rest of the page has come: what stands after the window (the error box,
// the status line, the data the page carries) is there once the page has
// been read whole.
export const parsed = new Promise(resolve => {
    if (document.readyState === "loading")
        document.addEventListener("DOMContentLoaded", resolve, {once: true});
    else
        resolve();
});
