// The window's form, compiled to WebAssembly (transform2d.wasm): loads it and
// calls its handlers. The module needs nothing of the page but its memory;
// texts cross as UTF-8, pictures as pixels in that memory.

import {embedded} from "./embedded.js";

const MODULE = "transform2d.wasm";
const utf8 = new TextDecoder();
const toUtf8 = new TextEncoder();
// What the module answers to a call made before its form exists.
const NO_FORM = -1;

// Each way the module can fail to come is said as the reader can act on it:
// a download that failed or was cut short is worth a reload, a module that
// came whole and does not compile is not.
function downloadFailed(why) {
    return new Error(`${MODULE} could not be downloaded: ${why}. Reloading the page tries again`);
}

async function compiled(compile) {
    try {
        return await compile();
    } catch (error) {
        if (error instanceof WebAssembly.CompileError)
            throw new Error(`${MODULE} came whole but could not be compiled (${error.message})`);
        // The bytes stopped coming: the connection failed or was cut.
        throw downloadFailed(`the connection was cut before its end (${error.message})`);
    }
}

async function downloaded() {
    let response;
    try {
        response = await fetch(MODULE);
    } catch (error) {
        throw downloadFailed(`the server could not be reached (${error.message})`);
    }
    if (!response.ok)
        throw downloadFailed(`the server answered "${response.status} ${response.statusText}"`);
    // A server that does not send it as application/wasm cannot have it
    // compiled while it streams in: it is compiled once it has come.
    const type = (response.headers.get("Content-Type") || "").split(";")[0].trim();
    if (type === "application/wasm" && WebAssembly.compileStreaming)
        return compiled(() => WebAssembly.compileStreaming(response));
    return compiled(async () => WebAssembly.compile(await response.arrayBuffer()));
}

export async function loadForm() {
    const bytes = await embedded(MODULE);
    const module = bytes ? await compiled(() => WebAssembly.compile(bytes)) : await downloaded();
    const instance = await WebAssembly.instantiate(module, {
        env: { emscripten_notify_memory_growth() {} },
        wasi_snapshot_preview1: { proc_exit(code) { throw new Error(`the form stopped with status ${code}`); } },
    });
    instance.exports._initialize();
    return new Form(instance.exports);
}

// A call the module refused: made before the form was, or at a size it
// cannot draw.
function checked(answer, what) {
    if (answer === NO_FORM)
        throw new Error(`${what} before the form was made`);
    return answer;
}

class Form {
    constructor(exports) {
        this.x = exports;
    }

    bytes() { return new Uint8Array(this.x.memory.buffer); }
    ints(pointer, count) { return new Int32Array(this.x.memory.buffer, pointer, count); }

    text(pointer) {
        const bytes = this.bytes();
        const end = bytes.indexOf(0, pointer);
        return utf8.decode(bytes.subarray(pointer, end));
    }

    // The handlers. A picture of the given size in device pixels, at `ratio`
    // of them per unit of the window's layout.
    create(width, height, ratio) {
        if (!this.x.t2d_create(width, height, ratio))
            throw new Error(`no picture can be made ${width} × ${height} pixels at ${ratio} a unit`);
    }
    trackBarChange(position) { checked(this.x.t2d_track_bar_change(position), "the track bar moved"); }
    button2Click() { checked(this.x.t2d_button2_click(), "Перенос pressed"); }
    redraw(width, height, ratio) {
        if (!checked(this.x.t2d_redraw(width, height, ratio), "the picture drawn again"))
            throw new Error(`the picture cannot be drawn ${width} × ${height} pixels at ${ratio} a unit`);
    }

    // Scales by the factor's text; null once scaled, or the error box's message.
    button1Click(factorText) {
        const bytes = toUtf8.encode(factorText);
        const pointer = this.x.t2d_text_buffer(bytes.length);
        this.bytes().set(bytes, pointer);
        return checked(this.x.t2d_button1_click(), "Масштабирование pressed") ? null : this.text(this.x.t2d_error());
    }

    // What changed since last asked: the picture's pixels (red, green, blue,
    // alpha) and the rectangles to copy from them.
    takeChanges() {
        const count = checked(this.x.t2d_take_changes(), "the picture shown");
        const width = this.x.t2d_width(), height = this.x.t2d_height();
        const pixels = new Uint8ClampedArray(this.x.memory.buffer, this.x.t2d_rgba(), width * height * 4);
        const numbers = this.ints(this.x.t2d_changed(), count * 4);
        const rectangles = [];
        for (let i = 0; i < count; ++i)
            rectangles.push({left: numbers[4 * i], top: numbers[4 * i + 1],
                             width: numbers[4 * i + 2], height: numbers[4 * i + 3]});
        return {image: new ImageData(pixels, width, height), rectangles};
    }

    // The labels in the picture: their text and their boxes in device pixels.
    labels() {
        const labels = [];
        for (let i = 0, count = checked(this.x.t2d_label_count(), "the labels read"); i < count; ++i) {
            const [left, top, right, bottom] = this.ints(this.x.t2d_label_box(i), 4);
            labels.push({text: this.text(this.x.t2d_label_text(i)), left, top, right, bottom});
        }
        return labels;
    }

    label1() { return this.text(this.x.t2d_label1()); }

    description() {
        return {name: this.text(this.x.t2d_name()), description: this.text(this.x.t2d_description()),
                summary: this.text(this.x.t2d_summary())};
    }
}
