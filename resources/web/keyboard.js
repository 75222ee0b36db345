// Typing on a touch screen's on-screen keyboard. The program's fields are
// drawn in the canvas, which no keyboard types into; while one of them has the
// focus, a text input of the page stands over it, invisible, and takes what
// the keyboard sends: single characters, whole words (composition), Backspace
// (which such keyboards send as an input event, without a key), a replaced
// selection. After each change the program is given the input's whole text
// and selection, and makes its field so; Enter, Tab and Escape go to it as
// keys. The program opens and closes it (show(), hide()) as its focus moves.
// Keys that a browser does not name reach the program here too.
"use strict";

// A property of the window, where the program looks for it.
window.transform2dKeyboard = (function () {
    const canvas = document.getElementById("screen");
    let input = null;
    let program = null;
    let field = null; // where the field stands, in the window's units

    function make() {
        input = document.createElement("input");
        input.type = "text";
        input.className = "typing";
        input.setAttribute("aria-hidden", "true");
        input.tabIndex = -1;
        for (const [name, value] of [["autocomplete", "off"], ["autocorrect", "off"],
                                     ["spellcheck", "false"], ["enterkeyhint", "done"]])
            input.setAttribute(name, value);
        document.body.appendChild(input);
        const changed = () => program.typed(input.value, input.selectionStart, input.selectionEnd);
        input.addEventListener("input", changed);
        input.addEventListener("keyup", changed);
        input.addEventListener("keydown", event => {
            if (event.isComposing || event.keyCode === 229)
                return;
            if (event.key === "Enter" || event.key === "Tab" || event.key === "Escape") {
                event.preventDefault();
                program.key(event.key, event.shiftKey);
            }
        });
        transform2dView.typing(input);
        transform2dView.onChange(place);
    }

    function place() {
        if (!input || !field)
            return;
        const zoom = transform2dView.zoom;
        const at = transform2dView.pagePoint(field.x, field.y);
        input.style.left = at.x + "px";
        input.style.top = at.y + "px";
        input.style.width = field.width * zoom + "px";
        input.style.height = field.height * zoom + "px";
    }

    // WebKitGTK sends Shift+Tab as a key it does not name ("Unidentified",
    // with the code "Tab"), which the program does not take for a Tab: the
    // keyboard could not go back through the controls. It goes to the
    // program as Shift+Tab; the browser does nothing with it.
    function unnamedTab(event) {
        if (!program || event.key !== "Unidentified" || event.code !== "Tab")
            return;
        event.preventDefault();
        event.stopImmediatePropagation();
        if (event.type === "keydown")
            program.key("Tab", event.shiftKey);
    }
    for (const type of ["keydown", "keyup"])
        window.addEventListener(type, unnamedTab, { capture: true });

    return {
        connect(typed, key) { program = { typed, key }; },

        // The focused field: where it is, its text and selection, and how its
        // text is to be typed (hints: digits only, no prediction, capitals).
        show(state) {
            if (!transform2dView.touchScreen || !program)
                return;
            if (!input)
                make();
            field = state;
            input.inputMode = state.digitsOnly ? "numeric" : "text";
            input.autocapitalize = state.capitals ? "characters" : "off";
            if (input.value !== state.text)
                input.value = state.text;
            if (input.selectionStart !== state.start || input.selectionEnd !== state.end)
                input.setSelectionRange(state.start, state.end);
            place();
            if (document.activeElement !== input)
                input.focus();
        },

        hide() {
            field = null;
            if (input && document.activeElement === input)
                canvas.focus({ preventScroll: true });
        },
    };
})();
