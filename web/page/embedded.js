// The files a first visit needs, carried in the page itself where the build
// put them there (index.html): the form's module and the labels' font, each
// as the hexadecimal text of its bytes in a data block that the browser does
// not run (<script type="application/wasm" id="transform2d.wasm">). The page
// of separate files (files.html) has none, and they are downloaded instead.

import {parsed} from "./parsed.js";

// The bytes of the named file, or null where the page does not carry it;
// once the page has been read.
export async function embedded(file) {
    await parsed;
    const block = document.getElementById(file);
    if (!block || block.tagName !== "SCRIPT")
        return null;
    return fromHex(block.textContent.trim());
}

// A hexadecimal digit's value from its character code, either case. Read
// by codes rather than by parseInt over two-letter strings: on a slow phone
// that is a few tens of milliseconds less before the first picture.
const digit = code => (code <= 57 ? code - 48 : (code | 32) - 87);

function fromHex(text) {
    if (Uint8Array.fromHex)
        return Uint8Array.fromHex(text);
    const bytes = new Uint8Array(text.length >> 1);
    for (let i = 0; i < bytes.length; ++i)
        bytes[i] = digit(text.charCodeAt(2 * i)) << 4 | digit(text.charCodeAt(2 * i + 1));
    return bytes;
}
