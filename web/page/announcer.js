// Says what each button did, once, in the page's polite live region: the text
// is put in after the region has been emptied, so that the same words twice
// in a row are said twice.

const region = document.getElementById("outcome");
let pending = 0;

export function announce(text) {
    region.textContent = "";
    clearTimeout(pending);
    pending = setTimeout(() => { region.textContent = text; }, 100);
}
