// The labels' font: the desktop window's (DejaVu Sans, cut to the digits and
// the minus sign that the labels are written with), carried in the page or
// downloaded beside it (labels.woff2), under a family name of the page's own.

import {embedded} from "./embedded.js";

const FILE = "labels.woff2";
export const LABEL_FAMILY = "Transform2D labels";

// Resolves once the font is there, or has failed to come: the labels are
// then written in the browser's own sans-serif.
export async function labelFontReady() {
    if (typeof FontFace !== "function" || !document.fonts)
        return;
    const bytes = await embedded(FILE);
    const face = new FontFace(LABEL_FAMILY, bytes || `url("${FILE}") format("woff2")`);
    document.fonts.add(face);
    await face.load().catch(() => {});
}
