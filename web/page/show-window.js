// Shows the window once the page's own style is in force, as the page's
// script starts. Where the browser, or the server's security policy, keeps
// the style or the script from running, the window stays hidden rather than
// showing controls that would do nothing, and a line under it says why.

export function showWindow() {
    const window1 = document.getElementById("Form1");
    if (getComputedStyle(window1).getPropertyValue("--page-style").trim() === "in-force")
        window1.hidden = false;
}
