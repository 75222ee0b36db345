// The picture on the page's canvas, in the screen's own pixels: the form
// draws it at the density the canvas is shown at, and draws it again when
// that changes (a zoom of the browser, another screen, a pinch). The labels'
// text is written here, over the white boxes the picture keeps for them, in
// the window's font.

import {LABEL_FAMILY} from "./label-font.js";
import {LABEL_FONT, PICTURE_UNITS} from "./page-numbers.js";

// At most this many pixels of canvas, however far a pinch zooms in: about
// what Safari on a phone allows a canvas (a larger one stays blank there).
const MOST_PIXELS = 16e6;

export class Picture {
    constructor(canvas) {
        this.canvas = canvas;
        // Kept in the processor's memory: the picture only ever comes as
        // pixels put in from the module's memory.
        this.context = canvas.getContext("2d", {willReadFrequently: true});
        this.deviceBox = null;
        this.incomplete = false;
        this.onResize = () => {};
        // The canvas's size in device pixels, where the browser says it.
        if (typeof ResizeObserver === "function") {
            const observer = new ResizeObserver(entries => {
                const box = entries[0].devicePixelContentBoxSize;
                this.deviceBox = box ? {width: box[0].inlineSize, height: box[0].blockSize} : null;
                this.onResize();
            });
            try {
                observer.observe(canvas, {box: "device-pixel-content-box"});
            } catch {
                observer.observe(canvas);
            }
        }
        addEventListener("resize", () => this.onResize());
        if (window.visualViewport)
            visualViewport.addEventListener("resize", () => this.onResize());
    }

    // The picture's size in device pixels and the device pixels per unit of
    // the layout, for the canvas as it is shown now.
    size() {
        const zoom = window.visualViewport ? Math.max(1, visualViewport.scale) : 1;
        const shown = this.canvas.getBoundingClientRect();
        let width = Math.round(shown.width * devicePixelRatio);
        let height = Math.round(shown.height * devicePixelRatio);
        // The browser's own count, where it has one that agrees, says how it
        // rounded the canvas's edges to device pixels.
        const box = this.deviceBox;
        if (box && Math.abs(box.width - width) <= 1 && Math.abs(box.height - height) <= 1) {
            width = box.width;
            height = box.height;
        }
        let scale = zoom;
        if (width * height * scale * scale > MOST_PIXELS)
            scale = Math.max(1, Math.sqrt(MOST_PIXELS / (width * height)));
        width = Math.round(width * scale);
        height = Math.round(height * scale);
        // At the window's own size, exactly the screen's density (1.5 at
        // 150 %), as the desktop draws it; fitted to a width, that width.
        const atOwnSize = Math.abs(shown.width - PICTURE_UNITS.width) < 1;
        const ratio = atOwnSize ? devicePixelRatio * scale : width / PICTURE_UNITS.width;
        return {width, height, ratio};
    }

    // Makes the form's picture at the canvas's present size and density, and
    // shows it in a task of its own: each half is long enough on a slow phone
    // that together they would hold up its first paint and its first key.
    async create(form) {
        this.current = this.size();
        form.create(this.current.width, this.current.height, this.current.ratio);
        await new Promise(resolve => setTimeout(resolve));
        this.show(form);
    }

    // Draws the picture anew where the canvas's size or density has changed.
    refit(form) {
        const size = this.size();
        const now = this.current;
        if (now && size.width === now.width && size.height === now.height && size.ratio === now.ratio)
            return;
        this.current = size;
        form.redraw(size.width, size.height, size.ratio);
        this.show(form);
    }

    // Copies what changed to the canvas, and writes the labels it touched.
    // A copy that fails half way leaves the canvas to be copied whole next
    // time: the form has let go of what it had changed.
    show(form) {
        const {image, rectangles} = form.takeChanges();
        if (this.canvas.width !== image.width || this.canvas.height !== image.height) {
            this.canvas.width = image.width;
            this.canvas.height = image.height;
            this.incomplete = true;
        }
        if (this.incomplete)
            rectangles.splice(0, rectangles.length, {left: 0, top: 0, width: image.width, height: image.height});
        this.incomplete = true;
        for (const r of rectangles)
            this.context.putImageData(image, 0, 0, r.left, r.top, r.width, r.height);
        const ratio = this.current.ratio;
        const touched = label => rectangles.some(r => label.left < r.left + r.width && r.left < label.right &&
                                                      label.top < r.top + r.height && r.top < label.bottom);
        // The font's size and baseline as the window's: the form lays the
        // boxes out by the same numbers.
        this.context.font = `${LABEL_FONT.pixelSize * ratio}px "${LABEL_FAMILY}", sans-serif`;
        this.context.fillStyle = "#000";
        for (const label of form.labels().filter(touched)) {
            // The box afresh, so that text is never written over text.
            this.context.putImageData(image, 0, 0, label.left, label.top,
                                      label.right - label.left, label.bottom - label.top);
            this.context.fillText(label.text, label.left, label.top + LABEL_FONT.ascent * ratio);
        }
        this.incomplete = false;
    }
}
