// The window's form, compiled to WebAssembly (transform2d.wasm): loads it and
// calls its handlers. The module needs nothing of the page but its memory;
// texts cross as UTF-8, pictures as pixels in that memory.

const utf8 = new TextDecoder();
const toUtf8 = new TextEncoder();

// Each way the download can fail is said as the reader can act on it.
async function compiled(url) {
    let response;
    try {
        response = await fetch(url);
    } catch (error) {
        throw new Error(`the server could not be reached (${error.message})`);
    }
    if (!response.ok)
        throw new Error(`the server answered "${response.status} ${response.statusText}" for ${url}`);
    // A server that does not send it as application/wasm cannot have it
    // compiled while it streams in: it is compiled once it has come.
    const type = (response.headers.get("Content-Type") || "").split(";")[0].trim();
    try {
        if (type === "application/wasm" && WebAssembly.compileStreaming)
            return await WebAssembly.compileStreaming(response);
        return await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
        throw new Error(`${url} could not be compiled (${error.message})`);
    }
}

export async function loadForm(url) {
    const module = await compiled(url);
    const instance = await WebAssembly.instantiate(module, {
        env: { emscripten_notify_memory_growth() {} },
        wasi_snapshot_preview1: { proc_exit(code) { throw new Error(`the form stopped with status ${code}`); } },
    });
    instance.exports._initialize();
    return new Form(instance.exports);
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
    create(width, height, ratio) { this.x.t2d_create(width, height, ratio); }
    trackBarChange(position) { this.x.t2d_track_bar_change(position); }
    button2Click() { this.x.t2d_button2_click(); }
    redraw(width, height, ratio) { this.x.t2d_redraw(width, height, ratio); }

    // Scales by the factor's text; null once scaled, or the error box's message.
    button1Click(factorText) {
        const bytes = toUtf8.encode(factorText);
        const pointer = this.x.t2d_text_buffer(bytes.length);
        this.bytes().set(bytes, pointer);
        return this.x.t2d_button1_click() ? null : this.text(this.x.t2d_error());
    }

    // What changed since last asked: the picture's pixels (red, green, blue,
    // alpha) and the rectangles to copy from them.
    takeChanges() {
        const count = this.x.t2d_take_changes();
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
        for (let i = 0, count = this.x.t2d_label_count(); i < count; ++i) {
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
