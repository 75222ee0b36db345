// The error box: a modal dialog titled as the program is, with the message
// and OK. Enter or Escape closes it, as OK does; the focus then goes back to
// where it was (the scaling button).

const SAY_AFTER = 150;
const $ = id => document.getElementById(id);

export function showError(text) {
    const box = $("error-box"), message = $("error-message"), ok = $("error-ok");
    const before = document.activeElement;
    message.replaceChildren();
    box.showModal();
    ok.focus();
    // A new alert, put in once the box is open and the reader has taken the
    // focus on OK, so that it is read once.
    setTimeout(() => {
        const alert = document.createElement("p");
        alert.setAttribute("role", "alert");
        alert.textContent = text;
        message.replaceChildren(alert);
    }, SAY_AFTER);
    return new Promise(resolve => {
        const close = () => box.close();
        ok.addEventListener("click", close);
        // Browsers that do not hand the focus back themselves leave it on
        // the page's body; one that does may have moved on by the time the
        // close event comes, and the focus is left where it went.
        box.addEventListener("close", () => {
            ok.removeEventListener("click", close);
            const lost = !document.activeElement || document.activeElement === document.body ||
                         box.contains(document.activeElement);
            if (lost && before && before.isConnected)
                before.focus();
            resolve();
        }, {once: true});
    });
}
