// The window on the page: the browser's controls bound to the form's
// handlers, the picture, the position beside the track bar, what screen
// readers are told, and the error box. What is done before the form has
// loaded waits for it and is done then, in order.

import {announce} from "./announcer.js";
import {showError} from "./error-box.js";
import {Picture} from "./picture.js";
import {trackBar} from "./track-bar.js";

const $ = id => document.getElementById(id);

export function startWindow(formLoaded) {
    // The track bar has the focus as the window opens, where the browser
    // has not put it there itself.
    if (document.activeElement === document.body)
        $("TrackBar1").focus();
    const picture = new Picture($("Image1"));
    let form = null;
    let waiting = [];
    // One action at a time: an error box holds the next until it closes.
    let busy = Promise.resolve();

    // An action that fails leaves the next ones to run.
    function act(action) {
        const run = () => { busy = busy.then(() => action(form)).catch(error => console.error(error)); };
        if (form)
            run();
        else
            waiting.push(run);
    }

    function describe() {
        const {name, description} = form.description();
        $("Image1").setAttribute("aria-label", name);
        $("Image1-description").textContent = description;
    }

    trackBar($("TrackBar1"), position => act(() => {
        form.trackBarChange(position);
        $("Label1").textContent = form.label1();
        picture.show(form);
        describe();
    }));

    $("Button1").addEventListener("click", () => {
        const text = $("Edit1").value;
        act(async () => {
            const failure = form.button1Click(text);
            picture.show(form);
            describe();
            if (failure)
                await showError(failure);
            announce(form.description().summary);
        });
    });

    $("Button2").addEventListener("click", () => act(() => {
        form.button2Click();
        picture.show(form);
        describe();
        announce(form.description().summary);
    }));

    return formLoaded.then(async loaded => {
        await Picture.fontReady();
        await picture.create(loaded);
        form = loaded;
        describe();
        picture.onResize = () => { busy = busy.then(() => picture.refit(form)); };
        for (const run of waiting)
            run();
        waiting = [];
        await busy;
        picture.onResize();
    });
}
