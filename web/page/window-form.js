// The window on the page: the browser's controls bound to the form's
// handlers, the picture, the position beside the track bar, what screen
// readers are told, and the error box. Every action on the controls is done
// once, in order, one at a time: an error box holds the next until it
// closes, and those made before the form has loaded wait for it (or go with
// the controls to a newer version's page, carry-over.js). An action that
// fails is reported and leaves the next ones to run.

import {announce, forgetSaid} from "./announcer.js";
import {nameTrackBarOnceLoaded} from "./name-track-bar.js";
import {showError} from "./error-box.js";
import {labelFontReady} from "./label-font.js";
import {Picture} from "./picture.js";
import {trackBar} from "./track-bar.js";

const $ = id => document.getElementById(id);
const nextTask = () => new Promise(resolve => setTimeout(resolve));
const FIELDS = ["Edit1", "Edit2", "Edit3"];

// carried: what a page before this one had done (carry-over.js), or null.
// reportFailure(error): says that an action failed.
export function startWindow(carried, reportFailure) {
    const picture = new Picture($("Image1"));
    const fontReady = labelFontReady();
    let form = null;
    let pending = [];
    let busy = Promise.resolve();

    function enqueue(task) {
        busy = busy.then(task).catch(reportFailure);
    }

    function act(action) {
        if (form)
            enqueue(() => perform(action));
        else
            pending.push(action);
    }

    function describe() {
        const {name, description} = form.description();
        $("Image1").setAttribute("aria-label", name);
        $("Image1-description").textContent = description;
    }

    // An action as data, so that one not yet done can go to another page.
    async function perform(action) {
        if (action.kind === "turn") {
            form.trackBarChange(action.position);
            $("Label1").textContent = form.label1();
            picture.show(form);
            describe();
        } else if (action.kind === "scale") {
            const failure = form.button1Click(action.text);
            picture.show(form);
            describe();
            if (failure) {
                // What was said before the box is not said again as it closes.
                forgetSaid();
                await showError(failure);
            }
            announce(form.description().summary);
        } else if (action.kind === "clear") {
            form.button2Click();
            picture.show(form);
            describe();
            announce(form.description().summary);
        }
    }

    const slider = trackBar($("TrackBar1"), position => act({kind: "turn", position}));
    const scale = factor => act({kind: "scale", text: factor});
    const clear = () => act({kind: "clear"});
    $("Button1").addEventListener("click", () => scale($("Edit1").value));
    $("Button2").addEventListener("click", clear);

    if (carried) {
        slider.restore(carried.position);
        FIELDS.forEach((id, i) => { $(id).value = carried.fields[i]; });
        pending = carried.actions;
        const focused = carried.focused && $(carried.focused);
        if (focused)
            focused.focus();
    }
    // What was done before this script had come, as it would have been.
    const kept = $("Form1").takeKeptInput ? $("Form1").takeKeptInput() : [];
    for (const {event, factor} of kept) {
        if (event.target.closest("#TrackBar1"))
            slider.take(event);
        else if (event.type === "click")
            (event.target.closest("#Button1") ? () => scale(factor) : clear)();
    }
    nameTrackBarOnceLoaded($("TrackBar1"), $("Form1"));

    return {
        // The controls as they stand and the actions not yet done.
        snapshot() {
            return {position: slider.position(), fields: FIELDS.map(id => $(id).value),
                    focused: document.activeElement ? document.activeElement.id : null, actions: pending.slice()};
        },

        // Starts the window once its form has loaded; resolves once it has
        // done what was asked meanwhile.
        async run(formLoaded) {
            const loaded = await formLoaded;
            performance.mark("loaded");
            await fontReady;
            performance.mark("font");
            await picture.create(loaded);
            performance.mark("created");
            form = loaded;
            describe();
            picture.onResize = () => enqueue(() => picture.refit(form));
            // The first picture is shown, and each action waiting since
            // before the form came is done, in a task of its own, so that
            // the page answers what is done meanwhile without a pause.
            for (const action of pending) {
                enqueue(nextTask);
                enqueue(() => perform(action));
            }
            pending = [];
            await busy;
            picture.onResize();
        },
    };
}
