// Says what each button did, once, in the page's polite live region. Each
// outcome is a new paragraph after the last: screen readers speak an added
// paragraph, even one with the same words as the one before it (where the
// same words put in place of the last are not spoken again). The region
// keeps the last few.

const region = document.getElementById("outcome");
const KEPT = 3;

export function announce(text) {
    const said = document.createElement("p");
    said.textContent = text;
    region.append(said);
    while (region.childElementCount > KEPT)
        region.firstElementChild.remove();
}

// Lets go of what has been said. A modal box takes the rest of the page out
// of Chromium's accessibility tree, and puts it back as it closes: whatever
// the region then holds reaches a screen reader as new text, said again.
export function forgetSaid() {
    region.replaceChildren();
}
