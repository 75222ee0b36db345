// The error box: a modal dialog titled as the program is, with the message
// and OK. Enter or Escape closes it, as OK does; the focus then goes back to
// where it was (the scaling button).

const SAY_AFTER = 150;
const $ = id => document.getElementById(id);

export function showError(text) {
    const box = $("error-box"), message = $("error-message"), ok = $("error-ok");
    const before = document.activeElement;
    // The message shows as the box opens, at the size it keeps, hidden from
    // screen readers until it comes again as a new alert, once the box is
    // open and the reader has taken the focus on OK: so it is read once.
    const shown = document.createElement("p");
    shown.setAttribute("aria-hidden", "true");
    shown.textContent = text;
    message.replaceChildren(shown);
    box.showModal();
    ok.focus();
    setTimeout(() => {
        const alert = document.createElement("p");
        alert.setAttribute("role", "alert");
        alert.textContent = text;
        message.replaceChildren(alert);
    }, SAY_AFTER);
    return new Promise(resolve => {
        const finish = event => {
            event.preventDefault();
            ok.removeEventListener("click", finish);
            box.removeEventListener("cancel", finish);
            box.close();
            box.show();
            if (before && before.isConnected)
                before.focus();
            requestAnimationFrame(() => setTimeout(() => { box.close(); resolve(); }));
        };
        ok.addEventListener("click", finish);
        box.addEventListener("cancel", finish);
    });
}
