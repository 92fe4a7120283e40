// What the web page's tests share: the page's folder served over HTTP, a
// browser launched through puppeteer-core (headless Chromium over CDP, or
// Firefox ESR over WebDriver BiDi: ORVEX_BROWSER=firefox), keys typed as a
// keyboard types them, and what the page downloads and prints, noted in the
// page itself so that every browser is checked alike.
//
// Environment: ORVEX_PAGE_DIR (the built page), ORVEX_BROWSER (chromium, the
// default, or firefox), CHROMIUM or FIREFOX (optional: the browser's program).
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const browserName = process.env.ORVEX_BROWSER || "chromium";
export const firefox = browserName === "firefox";
export const pageDir = path.resolve(process.env.ORVEX_PAGE_DIR || "");

function findProgram(names, variable) {
    if (process.env[variable]) {
        return process.env[variable];
    }
    for (const directory of (process.env.PATH || "").split(":")) {
        for (const name of names) {
            const candidate = path.join(directory || ".", name);
            if (fs.existsSync(candidate)) {
                return candidate;
            }
        }
    }
    throw new Error(`no ${names[0]} on the PATH (scripts/setup.sh installs it); ${variable} may name one`);
}

// The page's folder as any static server serves it; every request is noted,
// and `offline.on` makes the server answer none.
export function serve(directory = pageDir) {
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png" };
    const requested = [];
    const offline = { on: false };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        requested.push(name);
        const file = path.join(directory, name.endsWith("/") ? name + "index.html" : name);
        if (offline.on) {
            request.socket.destroy();
            return;
        }
        if (!file.startsWith(directory) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
        resolve({ server, requested, offline, base: `http://127.0.0.1:${server.address().port}/` });
    }));
}

export async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-profile-"));
    // The clock's hours as the terminal version's, which runs in UTC.
    const env = { ...process.env, TZ: "UTC" };
    if (firefox) {
        return puppeteer.launch({ browser: "firefox", executablePath: findProgram(["firefox-esr", "firefox"], "FIREFOX"),
            headless: true, userDataDir: profile, env,
            extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 } });
    }
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync"];
    if (process.getuid?.() === 0) {
        args.push("--no-sandbox");
    }
    return puppeteer.launch({ executablePath: findProgram(["chromium", "chromium-browser"], "CHROMIUM"), headless: true,
        userDataDir: profile, args, env });
}

// Runs in the page before its scripts: downloads and print dialogs are noted
// instead of made, and the clock may stand at a fixed instant.
export function notePageActions(instant) {
    window.downloaded = [];
    window.printed = [];
    window.print = () => window.printed.push(document.getElementById("sheet").textContent);
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
        const url = createObjectURL(blob);
        blobs.set(url, blob);
        return url;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        if (!this.download || !blobs.has(this.href)) {
            return click.call(this);
        }
        const entry = { name: this.download, bytes: null };
        window.downloaded.push(entry);
        blobs.get(this.href).arrayBuffer().then((buffer) => {
            entry.bytes = [...new Uint8Array(buffer)];
        });
    };
    if (instant !== null) {
        const RealDate = Date;
        window.Date = class extends RealDate {
            constructor(...parts) {
                super(...(parts.length > 0 ? parts : [instant]));
            }
            static now() {
                return instant;
            }
        };
    }
}

export async function openPage(browser, { viewport = { width: 1200, height: 800 }, instant = null } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(notePageActions, instant);
    return page;
}

// Navigates and waits for the program's first picture.
export async function load(page, navigate) {
    await navigate();
    await page.waitForFunction(() => window.Module && Module.orvexPage && Module.orvexPage.firstShown !== null,
        { timeout: 15000 });
}

// Keys as the program's tests write them: "\n" Enter, "\x1b" Esc.
export async function type(page, keys) {
    for (const key of keys) {
        if (key === "\n") {
            await page.keyboard.press("Enter");
        } else if (key === "\x1b") {
            await page.keyboard.press("Escape");
        } else if (key.charCodeAt(0) < 0x80) {
            await page.keyboard.type(key);
        } else if (firefox) {
            // WebDriver BiDi types any character as the key of a keyboard that has it.
            await page.keyboard.down(key);
            await page.keyboard.up(key);
        } else {
            // A key of a keyboard that has the character, as such a layout sends it.
            const session = await page.createCDPSession();
            await session.send("Input.dispatchKeyEvent", { type: "keyDown", key, text: key, unmodifiedText: key });
            await session.send("Input.dispatchKeyEvent", { type: "keyUp", key });
            await session.detach();
        }
    }
}

// The bytes of the next file the page downloads after `count` were noted.
export async function nextDownload(page, count) {
    const handle = await page.waitForFunction((seen) => window.downloaded.length > seen &&
        window.downloaded[seen].bytes !== null && window.downloaded[seen], { timeout: 10000 }, count);
    const entry = await handle.jsonValue();
    return { name: entry.name, bytes: Buffer.from(entry.bytes) };
}

// Clicks the button `label` of the item named `name` in the list `listId`; gives what it downloaded.
export async function downloadFrom(page, listId, name, label = "Download") {
    const count = await page.evaluate(() => window.downloaded.length);
    const clicked = await page.evaluate((id, wanted, buttonText) => {
        const item = [...document.querySelectorAll(`#${id} li`)].find((li) => li.querySelector("span").textContent === wanted);
        const button = item && [...item.querySelectorAll("button")].find((b) => b.textContent === buttonText);
        if (button) {
            button.click();
        }
        return Boolean(button);
    }, listId, name, label);
    if (!clicked) {
        throw new Error(`no ${label} for ${name} in #${listId}`);
    }
    return nextDownload(page, count);
}

export const storedNames = (page) => page.evaluate(() => Module.orvexPage.store.names());
export const listedNames = (page, listId = "files") =>
    page.evaluate((id) => [...document.querySelectorAll(`#${id} li span`)].map((span) => span.textContent), listId);

// An audio clock that runs with the page's and notes what is scheduled on
// it; a stop without a time is one at once. It starts suspended, as
// Firefox's and Safari's do, until the page resumes it.
export function fakeAudioClock() {
    window.scheduled = [];
    const note = (...entry) => window.scheduled.push(entry);
    const node = () => ({ connect: (next) => next, disconnect: () => {} });
    const parameter = (name) => ({
        value: 0,
        setValueAtTime: (value, time) => note(name, value, time),
        setTargetAtTime: (value, time) => note(name, value, time),
    });
    window.AudioContext = class {
        constructor() {
            this.state = "suspended";
            this.sampleRate = 48000;
            this.destination = node();
            this.started = performance.now();
            note("context");
        }
        get currentTime() {
            return (performance.now() - this.started) / 1000;
        }
        resume() {
            this.state = "running";
            note("resume");
            return Promise.resolve();
        }
        suspend() {
            this.state = "suspended";
            note("suspend");
            return Promise.resolve();
        }
        createGain() {
            return { ...node(), gain: parameter("gain") };
        }
        createBiquadFilter() {
            const filter = { ...node(), frequency: { value: 0 } };
            note("filter", filter);
            return filter;
        }
        createOscillator() {
            const oscillator = { ...node(), frequency: parameter("frequency") };
            oscillator.start = (time) => note("start", oscillator.type, time);
            // As Web Audio does, only the last stop asked counts, and the end is told when the clock is there.
            let ending = 0;
            oscillator.stop = (time) => {
                note("stop", oscillator.type, time ?? "at once");
                clearTimeout(ending);
                const wait = Math.max(0, (time ?? 0) * 1000 - (performance.now() - this.started));
                ending = setTimeout(() => oscillator.onended && oscillator.onended(), wait);
            };
            return oscillator;
        }
    };
}
