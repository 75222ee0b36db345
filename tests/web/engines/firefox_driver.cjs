// Drives Debian's Firefox for the page's tests through puppeteer-core, over
// WebDriver BiDi: one command a line on standard input, as JSON, and one
// answer a line on standard output, {"value": ...} or {"error": "..."}.
//
//   {"command": "open", "url": "..."}                 the page, loaded
//   {"command": "js", "script": "..."}                 a function body's value (awaited)
//   {"command": "key", "key": "Tab", "shift": false}   a key pressed and released
//   {"command": "type", "text": "..."}
//   {"command": "click", "x": 1, "y": 2}               CSS pixels of the page
//   {"command": "tap", "x": 1, "y": 2}                 with TOUCH=1
//   {"command": "drag", "from": [x, y], "to": [x, y]}
//   {"command": "wheel", "x": 1, "y": 2, "deltaX": 0, "deltaY": -40}   a turn of the wheel there
//   {"command": "screenshot", "clip": [x, y, w, h]}    a PNG, base64
//
// Environment: PUPPETEER_MODULES, the node_modules folder that holds
// puppeteer-core; FIREFOX, the browser (/usr/bin/firefox-esr); WINDOW, the
// window's inner size as WIDTHxHEIGHT; SCALE, its device pixels per CSS
// pixel; TOUCH=1 for a touch screen.
"use strict";

const path = require("node:path");
const readline = require("node:readline");
const puppeteer = require(path.join(process.env.PUPPETEER_MODULES, "puppeteer-core"));

async function main() {
    const [width, height] = (process.env.WINDOW || "1000x900").split("x").map(Number);
    const browser = await puppeteer.launch({
        browser: "firefox",
        protocol: "webDriverBiDi",
        executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
        // A window on the X display, as people have it.
        headless: false,
        args: ["--no-remote"],
        extraPrefsFirefox: {
            // A fresh profile asks nothing and fetches nothing of its own.
            "browser.shell.checkDefaultBrowser": false,
            "app.update.enabled": false,
            "datareporting.policy.dataSubmissionEnabled": false,
            "toolkit.telemetry.enabled": false,
            // TOUCH=1: a touch screen and no mouse, as a phone or tablet has.
            ...(process.env.TOUCH === "1" ? {
                "dom.w3c_touch_events.enabled": 1,
                "dom.maxtouchpoints.testing.value": 5,
                "ui.primaryPointerCapabilities": 1,
                "ui.allPointerCapabilities": 1,
            } : {}),
        },
    });
    const [page] = await browser.pages();
    await page.setViewport({ width, height, deviceScaleFactor: Number(process.env.SCALE || 1) });

    const commands = {
        async open({ url }) { await page.goto(url, { waitUntil: "load" }); },
        async js({ script }) { return page.evaluate(`(async () => { ${script} })()`); },
        async key({ key, shift }) {
            if (shift)
                await page.keyboard.down("Shift");
            await page.keyboard.press(key);
            if (shift)
                await page.keyboard.up("Shift");
        },
        async type({ text }) { await page.keyboard.type(text); },
        async click({ x, y }) { await page.mouse.click(x, y); },
        async tap({ x, y }) { await page.touchscreen.tap(x, y); },
        async drag({ from, to }) {
            await page.mouse.move(...from);
            await page.mouse.down();
            for (let step = 1; step <= 10; ++step)
                await page.mouse.move(from[0] + (to[0] - from[0]) * step / 10, from[1] + (to[1] - from[1]) * step / 10);
            await page.mouse.up();
        },
        async wheel({ x, y, deltaX, deltaY }) {
            await page.mouse.move(x, y);
            await page.mouse.wheel({ deltaX, deltaY });
        },
        async screenshot({ clip }) {
            const [x, y, w, h] = clip;
            return page.screenshot({ clip: { x, y, width: w, height: h }, encoding: "base64" });
        },
    };

    const lines = readline.createInterface({ input: process.stdin });
    for await (const line of lines) {
        const request = JSON.parse(line);
        let answer;
        try {
            answer = { value: (await commands[request.command](request)) ?? null };
        } catch (error) {
            answer = { error: String(error && error.message || error) };
        }
        process.stdout.write(JSON.stringify(answer) + "\n");
    }
    await browser.close();
}

main().catch(error => {
    process.stderr.write(`firefox_driver: ${error.stack || error}\n`);
    process.exit(1);
});
