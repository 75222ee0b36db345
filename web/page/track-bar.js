// The track bar, as the slider pattern of the WAI-ARIA Authoring Practices
// makes one, with the window's range and steps (page-numbers.js): the arrow
// keys move it a line, Page Up and Page Down a page, Home and End to either
// end; a press on the channel steps a page towards it, and a mouse held
// there goes on stepping (a finger does not); the thumb dragged goes to the
// nearest position; the wheel, as track-bar-wheel.js says.
// `onChange(position)` comes after every action, as the window's change
// notification does, also one that leaves the position where it was.

import {TRACK_BAR} from "./page-numbers.js";
import {TRACK_BAR_KEYS} from "./track-bar-keys.js";
import {wheelSteps} from "./track-bar-wheel.js";

const {minimum: MIN, maximum: MAX, line: LINE, page: PAGE} = TRACK_BAR;
// A mouse held on the channel steps again after half a second, then every 50 ms.
const REPEAT_AFTER = 500, REPEAT_EVERY = 50;

export function trackBar(element, onChange) {
    const thumb = element.querySelector(".thumb");
    let position = MIN;

    // Where it stands, and what it tells screen readers and the style.
    function show(value) {
        position = Math.min(MAX, Math.max(MIN, value));
        element.setAttribute("aria-valuenow", String(position));
        element.style.setProperty("--position", String(position));
    }

    function set(value) {
        show(value);
        onChange(position);
    }

    element.setAttribute("aria-valuemin", String(MIN));
    element.setAttribute("aria-valuemax", String(MAX));
    show(Number(element.getAttribute("aria-valuenow")) || MIN);

    const keys = {
        ArrowRight: () => position + LINE, ArrowUp: () => position + LINE,
        ArrowLeft: () => position - LINE, ArrowDown: () => position - LINE,
        PageUp: () => position + PAGE, PageDown: () => position - PAGE,
        Home: () => MIN, End: () => MAX,
    };
    const keyDown = event => {
        if (!TRACK_BAR_KEYS.includes(event.key) || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        set(keys[event.key]());
    };
    element.addEventListener("keydown", keyDown);

    const wheel = wheelSteps(element, direction => {
        const before = position;
        set(position + direction * PAGE);
        return position !== before;
    }, direction => (direction > 0 ? position < MAX : position > MIN));

    // The position under a point of the channel.
    function positionAt(clientX, grip = 0) {
        const inset = parseFloat(getComputedStyle(element).getPropertyValue("--inset")) || 0;
        const box = element.getBoundingClientRect();
        const span = box.width - 2 * inset;
        return Math.round((clientX - grip - box.left - inset) / span * (MAX - MIN)) + MIN;
    }

    let repeat = null;
    function stopRepeating() {
        clearTimeout(repeat);
        clearInterval(repeat);
        repeat = null;
    }

    const pointerDown = event => {
        if (event.button !== 0)
            return;
        element.focus();
        event.preventDefault();
        element.setPointerCapture(event.pointerId);
        const grabbed = event.target === thumb;
        if (grabbed) {
            const box = thumb.getBoundingClientRect();
            const grip = event.clientX - (box.left + box.width / 2);
            const drag = move => {
                const to = Math.min(MAX, Math.max(MIN, positionAt(move.clientX, grip)));
                if (to !== position)
                    set(to);
            };
            const drop = () => {
                element.removeEventListener("pointermove", drag);
                set(position); // the drag's end is a notification of its own
            };
            element.addEventListener("pointermove", drag);
            element.addEventListener("lostpointercapture", drop, {once: true});
            return;
        }
        const at = positionAt(event.clientX);
        if (at === position)
            return;
        const step = at > position ? PAGE : -PAGE;
        set(position + step);
        if (event.pointerType !== "mouse")
            return;
        // Until the mouse lifts, or the thumb reaches the end.
        const again = () => {
            set(position + step);
            if (position === MIN || position === MAX)
                stopRepeating();
        };
        repeat = setTimeout(() => { repeat = setInterval(again, REPEAT_EVERY); }, REPEAT_AFTER);
        element.addEventListener("lostpointercapture", stopRepeating, {once: true});
    };
    element.addEventListener("pointerdown", pointerDown);

    return {
        position: () => position,
        // Puts it where it stood in a page loaded again, telling no one.
        restore: show,
        // Does what a key, a press or the wheel did before the page's script
        // had come: a press steps once, as a finger's does.
        take(event) {
            if (event.type === "keydown")
                keyDown(event);
            else if (event.type === "wheel")
                wheel(event);
            else if (event.type === "pointerdown" && event.button === 0 && event.target !== thumb) {
                const at = positionAt(event.clientX);
                if (at !== position)
                    set(position + (at > position ? PAGE : -PAGE));
            }
        },
    };
}
