// The error box: a modal dialog titled as the program is, with the message
// and OK. Enter or Escape closes it, as OK does; the focus then goes back to
// where it was (the scaling button).

const box = document.getElementById("error-box");
const message = document.getElementById("error-message");
const ok = document.getElementById("error-ok");

export function showError(text) {
    const before = document.activeElement;
    message.textContent = text;
    box.showModal();
    ok.focus();
    return new Promise(resolve => {
        box.addEventListener("close", () => {
            if (before && before.isConnected)
                before.focus();
            resolve();
        }, {once: true});
    });
}

export function errorBoxOpen() {
    return box.open;
}
