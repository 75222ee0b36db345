// Where the window stands in the page, and at what size.
//
// With a mouse the window is shown at its own size in CSS pixels from the
// page's top left corner, as on the desktop; a smaller browser window scrolls
// to the rest. On a touch screen the whole window is fitted into the screen
// (never above its own size), two fingers zoom it from that fit up to three
// times the fit (less where the canvas would grow too large), and one finger that starts off the controls pans it. The
// program draws at every zoom in the device's own pixels: the zoom reaches it
// as part of its device pixel ratio, so lines keep whole device pixels and
// the browser never stretches the canvas.
//
// The program connects itself once it runs (connect()): it takes the zoom,
// says which touches are its own, and has its dialogs brought into view
// (reveal()).
"use strict";

// A property of the window, where the program looks for it.
window.transform2dView = (function () {
    const canvas = document.getElementById("screen");
    // What stands in for the window until the program draws it takes its
    // place and size (stand-in.js).
    const standIn = document.getElementById("loading");
    const layout = { width: @TRANSFORM2D_WIDTH@, height: @TRANSFORM2D_HEIGHT@ };
    const touchScreen = navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches;
    const view = { zoom: 1, fit: 1, largest: 3, connect, reveal, pagePoint, touchScreen };
    let program = null;
    let programZoom = 1;
    const listeners = [];

    // The least length at or above `length` CSS pixels that comes to a whole
    // number of device pixels: at 150 % the layout's 653 CSS pixels would be
    // 979.5, and the window's 980 rows would be squeezed into 979. The window
    // then gains a row or two of its background at its edges.
    function wholeDevicePixels(length) {
        const ratio = window.devicePixelRatio || 1;
        const least = Math.ceil(length - 1e-6);
        for (let size = least; size < least + 64; ++size)
            if (Math.abs(size * ratio - Math.round(size * ratio)) < 1e-6)
                return size;
        return least;
    }

    function visibleArea() {
        return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
    }

    // The fit, and the most a pinch may zoom: three times the fit, with the
    // canvas at most ten million device pixels (the program keeps about four
    // bytes a pixel several times over, and a larger canvas came out black in
    // Chromium here) and within the largest WebGL draws.
    function measure() {
        if (!touchScreen)
            return;
        const area = wholeScreen();
        view.fit = Math.min(1, area.width / layout.width, area.height / layout.height);
        const ratio = window.devicePixelRatio || 1;
        const byArea = Math.sqrt(10e6 / (layout.width * layout.height)) / ratio;
        const bySide = largestCanvas() / (Math.max(layout.width, layout.height) * ratio);
        view.largest = Math.max(view.fit, Math.min(3 * view.fit, byArea, bySide));
    }

    let largestSide = 0;
    function largestCanvas() {
        if (!largestSide) {
            const gl = document.createElement("canvas").getContext("webgl");
            largestSide = gl ? Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), gl.getParameter(gl.MAX_RENDERBUFFER_SIZE),
                                        ...gl.getParameter(gl.MAX_VIEWPORT_DIMS)) : 4096;
        }
        return largestSide;
    }

    function clamp(zoom) {
        return Math.min(view.largest, Math.max(view.fit, zoom));
    }

    // Sizes the canvas for the zoom, at the page's top left corner as on the
    // desktop, and has the program draw at it.
    function apply(zoom) {
        view.zoom = zoom;
        const width = wholeDevicePixels(layout.width * zoom);
        const height = wholeDevicePixels(layout.height * zoom);
        for (const element of standIn ? [canvas, standIn] : [canvas]) {
            element.style.width = width + "px";
            element.style.height = height + "px";
        }
        if (program && zoom !== programZoom) {
            programZoom = zoom;
            program.setZoom(zoom);
        }
        for (const listener of listeners)
            listener();
    }

    // Scrolls the page by so much, to a whole device pixel: the canvas is
    // then put on the screen without being resampled.
    function scrollBy(dx, dy) {
        const ratio = window.devicePixelRatio || 1;
        window.scrollTo(Math.round((window.scrollX + dx) * ratio) / ratio,
                        Math.round((window.scrollY + dy) * ratio) / ratio);
    }

    // A point of the window, in its own units, in page coordinates.
    function pagePoint(x, y) {
        const box = canvas.getBoundingClientRect();
        return { x: box.left + window.scrollX + x * view.zoom, y: box.top + window.scrollY + y * view.zoom };
    }

    function windowPoint(touch) {
        const box = canvas.getBoundingClientRect();
        return { x: (touch.clientX - box.left) / view.zoom, y: (touch.clientY - box.top) / view.zoom };
    }

    // The on-screen keyboard takes part of the screen while a field is being
    // typed into: the window keeps the fit of the whole screen, and the
    // browser keeps the field in view above the keyboard. While a field is
    // typed into, the whole screen at a width is the tallest area seen at it,
    // so that the fit is right whatever turns of the device and openings of
    // the keyboard came before: turned with the keyboard open to a width not
    // seen before, the window fits the area above the keyboard until it
    // closes, and then the whole screen again.
    let typingInto = null;
    const tallest = new Map();
    function typing() {
        return typingInto !== null && document.activeElement === typingInto;
    }
    function wholeScreen() {
        const area = visibleArea();
        if (!typing() || area.height > (tallest.get(area.width) || 0))
            tallest.set(area.width, area.height);
        return { width: area.width, height: tallest.get(area.width) };
    }

    function resized() {
        const keyboard = typing() && visibleArea().height < wholeScreen().height;
        const fitted = Math.abs(view.zoom - view.fit) < 1e-3;
        measure();
        apply(fitted ? view.fit : clamp(view.zoom));
        if (keyboard)
            typingInto.scrollIntoView({ block: "nearest", inline: "nearest" });
    }

    function connect(setZoom, takesTouchAt, dialogOpen) {
        program = { setZoom, takesTouchAt, dialogOpen };
        programZoom = view.zoom;
        if (touchScreen)
            listenToTouches();
    }

    // Brings a part of the window (a dialog, in the window's units) wholly
    // into view: back to the fit if zoomed in past it.
    function reveal(x, y, width, height) {
        view.revealed = { x, y, width, height };
        const area = visibleArea();
        const inView = () => {
            const box = canvas.getBoundingClientRect();
            const left = box.left + x * view.zoom, top = box.top + y * view.zoom;
            return { left, top, right: left + width * view.zoom, bottom: top + height * view.zoom };
        };
        // Zoomed in, the page goes back to the fit first: the box is seen
        // over the whole window it belongs to, at the size of its text.
        if (view.zoom !== view.fit)
            apply(view.fit);
        const part = inView();
        const along = (low, high, size) => low < 0 ? low : high > size ? Math.min(low, high - size) : 0;
        scrollBy(along(part.left, part.right, area.width), along(part.top, part.bottom, area.height));
    }

    // Touches on the canvas go to the program when they start on one of its
    // controls (or while a dialog is open); the rest pan and zoom the page.
    function listenToTouches() {
        let owner = null; // "program" or "page", from the first finger down to the last one up
        let pinch = null;
        let pan = null;
        let frame = 0;

        function distance(a, b) {
            return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
        }
        function middle(a, b) {
            return { clientX: (a.clientX + b.clientX) / 2, clientY: (a.clientY + b.clientY) / 2 };
        }

        function startPinch(touches) {
            const [a, b] = touches;
            pinch = { zoom: view.zoom, distance: distance(a, b), anchor: windowPoint(middle(a, b)),
                      now: view.zoom, at: middle(a, b) };
            pan = null;
        }

        // Keeps the point of the window first under the fingers' middle under
        // it, at the given zoom of the canvas as it shows now.
        function keepAnchor(zoom) {
            const box = canvas.getBoundingClientRect();
            scrollBy(box.left + pinch.anchor.x * zoom - pinch.at.clientX,
                            box.top + pinch.anchor.y * zoom - pinch.at.clientY);
        }

        // While the fingers move the canvas is only stretched, at most once a
        // frame; the program draws at the new zoom once they are lifted, so
        // that it draws once a gesture, not once a frame.
        function pinchTo(touches) {
            const [a, b] = touches;
            pinch.now = clamp(pinch.zoom * distance(a, b) / pinch.distance);
            pinch.at = middle(a, b);
            if (!frame)
                frame = requestAnimationFrame(() => {
                    frame = 0;
                    if (!pinch)
                        return;
                    canvas.style.transformOrigin = "0 0";
                    canvas.style.transform = "scale(" + pinch.now / view.zoom + ")";
                    keepAnchor(pinch.now);
                });
        }

        function endPinch() {
            cancelAnimationFrame(frame);
            frame = 0;
            canvas.style.transform = "";
            if (Math.abs(pinch.now - view.zoom) > 1e-3)
                apply(pinch.now);
            keepAnchor(view.zoom);
            pinch = null;
        }

        // The program's touch ends here: a second finger made it a pinch. It
        // ends as a finger lifted at the far end of the window from where it
        // went down, straight above or below it: a button is then not
        // clicked, the track bar (which follows the finger across) keeps its
        // value, and the program holds no press after it. Qt takes a
        // touchcancel for no release, and a touch that ends outside its
        // window for none either: the next tap would go to end the press.
        function endProgramTouch(event) {
            const first = event.touches[0];
            const box = canvas.getBoundingClientRect();
            const inWindow = (first.clientY - box.top) / view.zoom;
            const far = box.top + (inWindow > layout.height / 2 ? 1 : layout.height - 1) * view.zoom;
            let end;
            try {
                const lifted = new Touch({ identifier: first.identifier, target: canvas, clientX: first.clientX,
                                           clientY: far, pageX: first.pageX, pageY: far + window.scrollY,
                                           screenX: first.screenX, screenY: first.screenY + far - first.clientY });
                end = new TouchEvent("touchend", {
                    bubbles: true, cancelable: true, touches: [], targetTouches: [], changedTouches: [lifted] });
            } catch (error) {
                // A browser that makes no touches of a page's own: the pinch
                // goes on all the same.
                console.warn(error);
                return;
            }
            passing = true;
            canvas.dispatchEvent(end);
            passing = false;
        }
        let passing = false;

        function onTouch(event) {
            if (passing || event.target !== canvas || !program)
                return;
            if (event.type === "touchstart") {
                if (!owner) {
                    const first = event.changedTouches[0];
                    const at = windowPoint(first);
                    owner = event.touches.length === 1 && program.takesTouchAt(at.x, at.y) ? "program" : "page";
                } else if (owner === "program" && event.touches.length === 2 && !program.dialogOpen()) {
                    endProgramTouch(event);
                    owner = "page";
                }
            }
            if (owner === "page") {
                event.stopImmediatePropagation();
                if (event.cancelable)
                    event.preventDefault();
                const touches = [...event.touches];
                if (touches.length >= 2) {
                    if (!pinch)
                        startPinch(touches);
                    else if (event.type === "touchmove")
                        pinchTo(touches);
                } else if (pinch) {
                    endPinch();
                }
                if (touches.length === 1) {
                    if (!pan || event.type === "touchstart" || event.type === "touchend")
                        pan = { x: touches[0].clientX, y: touches[0].clientY };
                    else {
                        scrollBy(pan.x - touches[0].clientX, pan.y - touches[0].clientY);
                        pan = { x: touches[0].clientX, y: touches[0].clientY };
                    }
                }
            }
            if (event.touches.length === 0) {
                owner = null;
                pan = null;
            }
        }
        for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
            window.addEventListener(type, onTouch, { capture: true, passive: false });
        // A long press opens no menu over the window.
        canvas.addEventListener("contextmenu", event => event.preventDefault());
    }

    view.typing = input => { typingInto = input; };
    view.onChange = listener => listeners.push(listener);

    if (touchScreen)
        canvas.classList.add("touch");
    measure();
    apply(view.fit);
    document.documentElement.classList.add("placed");
    // Before the program's own listener, which reads the canvas's size.
    window.addEventListener("resize", resized);
    return view;
})();
