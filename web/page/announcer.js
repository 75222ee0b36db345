// Says what each button did, once, in the page's polite live region. Each
// outcome is a new paragraph after the last: screen readers speak an added
// paragraph. The region keeps the last few.

const KEPT = 3;
// Orca takes a live region's text that is the same as the text it was given
// last for a duplicate, and says nothing (in Chromium, which hands it the
// text itself). The same outcome again ends in a no-break space every other
// time, which is not said.
const APART = "\u00a0";
let last = "";

export function announce(text) {
    const region = document.getElementById("outcome");
    const said = document.createElement("p");
    said.textContent = text === last ? text + APART : text;
    last = said.textContent;
    region.append(said);
    while (region.childElementCount > KEPT)
        region.firstElementChild.remove();
}

// Lets go of what has been said. A modal box takes the rest of the page out
// of Chromium's accessibility tree, and puts it back as it closes: whatever
// the region then holds reaches a screen reader as new text, said again.
export function forgetSaid() {
    document.getElementById("outcome").replaceChildren();
}
