// The web page in headless Chromium: its title, its menu pixel for pixel as
// the window draws it, a character typed, saved, kept across a reload and
// downloaded as the terminal version writes it, an uploaded file shown, a
// printed sheet, a dice roll at a fixed time as the terminal version rolls it,
// the error screen and its reason in the browser's console, the speaker's
// tones on the audio clock, and Ctrl+C silencing them.
//
// Environment: ORVEX_PAGE_DIR (the built page), ORVEX_REFERENCE_DIR (what
// reference.sh wrote), ORVEX_WINDOW_PICTURE (the orvex_window_picture
// program), CHROMIUM (optional: the browser, else chromium on the PATH).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";

const pageDir = process.env.ORVEX_PAGE_DIR;
const referenceDir = process.env.ORVEX_REFERENCE_DIR;
const windowPictureTool = process.env.ORVEX_WINDOW_PICTURE;
const answers = fs.readFileSync(new URL("character-answers.txt", import.meta.url), "utf8").split("\n").slice(0, -1);
// The clock of the dice test, as reference.sh fixes the terminal version's.
const fixedTime = "12:34:56";
const fixedInstant = Date.UTC(2024, 2, 5, 12, 34, 56);
const codePage437Upper = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

function fromCodePage437(bytes) {
    return [...bytes].map((byte) => (byte < 0x80 ? String.fromCharCode(byte) : codePage437Upper[byte - 0x80])).join("");
}

function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const directory of (process.env.PATH || "").split(":")) {
        for (const name of ["chromium", "chromium-browser"]) {
            const candidate = path.join(directory || ".", name);
            if (fs.existsSync(candidate)) {
                return candidate;
            }
        }
    }
    throw new Error("no chromium on the PATH (scripts/setup.sh installs it); CHROMIUM may name one");
}

// The page's folder over HTTP, as any static server serves it; every request is noted.
function serve(directory) {
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = path.join(directory, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(directory) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server;
let base;
let browser;
let page;
let downloads;
const requested = [];
const consoleErrors = [];
// The keys typed since the page was last loaded, as the window picture program takes them.
let typedSinceLoad = "";

before(async () => {
    server = await serve(path.resolve(pageDir));
    base = `http://127.0.0.1:${server.address().port}/`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-profile-"));
    downloads = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-downloads-"));
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync"];
    if (process.getuid?.() === 0) {
        args.push("--no-sandbox");
    }
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
    page = await browser.newPage();
    await page.setViewport({ width: 1200, height: 800 });
    await page.emulateTimezone("UTC");
    page.on("request", (request) => requested.push(request.url()));
    page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    // The print dialog is noted instead of opened, and the clock stands at the fixed time.
    await page.evaluateOnNewDocument((instant) => {
        window.printed = [];
        window.print = () => window.printed.push(document.getElementById("sheet").textContent);
        const RealDate = Date;
        window.Date = class extends RealDate {
            constructor(...parts) {
                super(...(parts.length > 0 ? parts : [instant]));
            }
            static now() {
                return instant;
            }
        };
    }, fixedInstant);
});

after(async () => {
    await browser?.close();
    server?.close();
});

async function load(navigate) {
    typedSinceLoad = "";
    await navigate();
    await page.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null, { timeout: 10000 });
}

// Keys as the program's tests write them: "\n" Enter, "\x1b" Esc.
async function type(keys) {
    for (const key of keys) {
        if (key === "\n") {
            await page.keyboard.press("Enter");
        } else if (key === "\x1b") {
            await page.keyboard.press("Escape");
        } else if (key.charCodeAt(0) < 0x80) {
            await page.keyboard.type(key);
        } else {
            // A key of a keyboard that has the character, as such a layout sends it.
            const session = await page.createCDPSession();
            await session.send("Input.dispatchKeyEvent", { type: "keyDown", key, text: key, unmodifiedText: key });
            await session.send("Input.dispatchKeyEvent", { type: "keyUp", key });
            await session.detach();
        }
    }
    typedSinceLoad += keys;
}

function typeAnswers(list) {
    return type(list.map((answer) => answer + "\n").join(""));
}

// The window's picture after the keys typed since the page was loaded, with the files of `directory`.
function windowPicture(directory, time) {
    const output = path.join(directory, ".picture.rgba");
    const meta = JSON.parse(execFileSync(path.resolve(windowPictureTool),
        [typedSinceLoad, output, ...(time ? [time] : [])], { cwd: directory, encoding: "utf8" }));
    return { ...meta, rgba: fs.readFileSync(output) };
}

async function canvasPicture() {
    return page.evaluate(() => {
        const canvas = document.getElementById("picture");
        const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let binary = "";
        for (let at = 0; at < bytes.length; at += 0x8000) {
            binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
        }
        return { width: canvas.width, height: canvas.height, rgba: btoa(binary) };
    }).then((picture) => ({ ...picture, rgba: Buffer.from(picture.rgba, "base64") }));
}

// Pixels of the canvas that differ from the window's picture; inside the
// cursor's block either the picture or the cursor's colour, as the blink has it.
function differences(shown, expected) {
    if (shown.width !== expected.width || shown.height !== expected.height) {
        return [`a ${shown.width}x${shown.height} canvas, not ${expected.width}x${expected.height}`];
    }
    const [cursorX, cursorY, cursorWidth, cursorHeight, cursorColour] = expected.cursor;
    const cursorRgba = [(cursorColour >>> 16) & 255, (cursorColour >>> 8) & 255, cursorColour & 255, 255];
    const found = [];
    for (let y = 0; y < expected.height && found.length < 5; ++y) {
        for (let x = 0; x < expected.width && found.length < 5; ++x) {
            const at = (y * expected.width + x) * 4;
            const pixel = [...shown.rgba.subarray(at, at + 4)];
            const wanted = [...expected.rgba.subarray(at, at + 4)];
            const inCursor = x >= cursorX && x < cursorX + cursorWidth && y >= cursorY && y < cursorY + cursorHeight;
            const same = (a, b) => a.every((value, i) => value === b[i]);
            if (!same(pixel, wanted) && !(inCursor && same(pixel, cursorRgba))) {
                found.push(`${x},${y} is ${pixel} instead of ${wanted}`);
            }
        }
    }
    return found;
}

async function expectWindowPicture(directory, time) {
    const expected = windowPicture(directory, time);
    let found = [];
    for (let tries = 0; tries < 100; ++tries) {
        found = differences(await canvasPicture(), expected);
        if (found.length === 0) {
            return expected;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`the canvas is not the window's picture: ${found.join("; ")}`);
}

function freshDirectory(files = {}) {
    const directory = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-files-"));
    for (const [name, bytes] of Object.entries(files)) {
        fs.writeFileSync(path.join(directory, name), bytes);
    }
    return directory;
}

async function downloadFrom(listId, label) {
    const before = new Set(fs.readdirSync(downloads));
    const button = await page.evaluateHandle((id, text) => {
        const item = [...document.querySelectorAll(`#${id} li`)].find((li) => li.querySelector("span").textContent === text);
        return item ? item.querySelector("button") : null;
    }, listId, label);
    assert.ok(await button.evaluate((element) => element !== null), `no ${label} in the list`);
    await button.click();
    for (let tries = 0; tries < 100; ++tries) {
        const arrived = fs.readdirSync(downloads).filter((name) => !before.has(name) && !name.endsWith(".crdownload"));
        if (arrived.length > 0) {
            return fs.readFileSync(path.join(downloads, arrived[0]));
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`the download of ${label} never arrived`);
}

const storedNames = () => page.evaluate(() => Module.orvexPage.store.names());
const listedNames = () => page.evaluate(() => [...document.querySelectorAll("#files li span")].map((span) => span.textContent));

test("the title, then Esc and the menu exactly as the window draws it, nothing fetched from elsewhere", async () => {
    await load(() => page.goto(base));
    assert.equal(await page.evaluate(() => document.getElementById("picture").width), 320);
    await type("\x1b");
    await expectWindowPicture(freshDirectory());
    assert.deepEqual(requested.filter((url) => !url.startsWith(base) && !url.startsWith("data:")), []);
});

test("a character typed and saved shows as the window shows it", async () => {
    await typeAnswers(answers);
    await page.waitForFunction(() => Module.orvexPage.store.names().includes("zoe.chr"), { timeout: 20000 });
    await expectWindowPicture(freshDirectory());
});

test("a printed sheet opens the print dialog with the terminal version's sheet, and downloads as its bytes", async () => {
    await type("6\nzoe.chr\ny\n");
    await page.waitForFunction(() => window.printed.length === 1, { timeout: 10000 });
    const terminalSheet = fs.readFileSync(path.join(referenceDir, "sheet.txt"));
    const printed = await page.evaluate(() => window.printed[0]);
    assert.equal(printed, fromCodePage437(terminalSheet).replace(/\r\n/g, "\n"));
    assert.deepEqual(await downloadFrom("sheets", "Sheet 1"), terminalSheet);
});

test("a dice roll with the clock at a fixed time throws what the terminal version throws", async () => {
    await page.focus("#screen");
    await type("5\n2\n6\n20\n");
    const shown = await expectWindowPicture(freshDirectory(), fixedTime);
    const terminalRows = fs.readFileSync(path.join(referenceDir, "dice-screen.txt"), "utf8").split("\n");
    assert.equal(shown.rows[5].trimEnd(), terminalRows[5].trimEnd());
    assert.match(shown.rows[5], /Result of Current Roll: +\d+ +\d+/);
});

test("the saved file is still listed after a reload, and downloads as the terminal version wrote it", async () => {
    await load(() => page.reload());
    assert.deepEqual(await storedNames(), ["zoe.chr"]);
    assert.deepEqual(await listedNames(), ["zoe.chr"]);
    const terminalFile = fs.readFileSync(path.join(referenceDir, "zoe.chr"));
    assert.deepEqual(await downloadFrom("files", "zoe.chr"), terminalFile);
});

test("an uploaded file is read and shown as the window shows it", async () => {
    const terminalFile = fs.readFileSync(path.join(referenceDir, "zoe.chr"));
    const friend = Buffer.from(terminalFile.toString("latin1").replace("Scout", "Rogue"), "latin1");
    const upload = path.join(freshDirectory({ "friend.chr": friend }), "friend.chr");
    await (await page.$("#upload")).uploadFile(upload);
    await page.waitForFunction(() => Module.orvexPage.store.names().includes("friend.chr"), { timeout: 10000 });
    assert.deepEqual(await listedNames(), ["friend.chr", "zoe.chr"]);
    await page.focus("#screen");
    await type("\x1b3\nfriend.chr\n");
    const shown = await expectWindowPicture(freshDirectory({ "friend.chr": friend }));
    assert.ok(shown.rows.some((row) => row.includes("Rogue")), shown.rows.join("\n"));
});

test("a file that is not there gives the program's error screen, as the window shows it", async () => {
    await type("\n\n\n\n\n\n3\nnobody.chr\n");
    const terminalFile = fs.readFileSync(path.join(referenceDir, "zoe.chr"));
    const friend = Buffer.from(terminalFile.toString("latin1").replace("Scout", "Rogue"), "latin1");
    const shown = await expectWindowPicture(freshDirectory({ "friend.chr": friend }));
    assert.ok(shown.rows.some((row) => row.includes("Press Return to restart program.")), shown.rows.join("\n"));
    assert.deepEqual(consoleErrors, ["orvexvga: cannot open 'nobody.chr': no such file"]);
});

// An audio clock that runs with the page's and notes what is scheduled on it;
// a stop without a time is one at once.
function fakeAudioClock() {
    window.scheduled = [];
    const note = (...entry) => window.scheduled.push(entry);
    const node = () => ({ connect: (next) => next, disconnect: () => {} });
    const parameter = (name) => ({ value: 0, setValueAtTime: (value, time) => note(name, value, time) });
    window.AudioContext = class {
        constructor() {
            this.state = "running";
            this.sampleRate = 48000;
            this.destination = node();
            this.started = performance.now();
        }
        get currentTime() {
            return (performance.now() - this.started) / 1000;
        }
        resume() {}
        createGain() {
            return { ...node(), gain: parameter("gain") };
        }
        createOscillator() {
            const oscillator = { ...node(), frequency: parameter("frequency") };
            oscillator.start = (time) => note("start", oscillator.type, time);
            oscillator.stop = (time) => note("stop", oscillator.type, time ?? "at once");
            return oscillator;
        }
    };
}

test("the menu's cue tones are square waves on the audio clock, one after the other, once a key was pressed", async () => {
    const tones = await browser.newPage();
    await tones.evaluateOnNewDocument(fakeAudioClock);
    await tones.goto(base);
    await tones.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await tones.evaluate(() => window.scheduled), [], "a tone before the first key");
    await tones.keyboard.press("Escape");
    await tones.waitForFunction(() => window.scheduled.filter((entry) => entry[0] === "frequency").length >= 2);
    const scheduled = await tones.evaluate(() => window.scheduled);
    await tones.close();
    const frequencies = scheduled.filter((entry) => entry[0] === "frequency");
    assert.deepEqual(frequencies.slice(0, 2).map((entry) => entry[1]), [1500, 2000]);
    assert.equal(scheduled.find((entry) => entry[0] === "start")[1], "square");
    // 2 ticks of the PC's timer, 18.2065 a second, and the second tone right behind the first.
    assert.ok(Math.abs(frequencies[1][2] - frequencies[0][2] - 2 / 18.2065) < 1e-6, JSON.stringify(frequencies));
    const stop = scheduled.filter((entry) => entry[0] === "stop").pop();
    assert.ok(Math.abs(stop[2] - frequencies[1][2] - 1 / 18.2065) < 1e-6, JSON.stringify(scheduled));
});

test("Ctrl+C while the menu's cue tones sound stops them at once and ends the run", async () => {
    const tones = await browser.newPage();
    await tones.evaluateOnNewDocument(fakeAudioClock);
    await tones.goto(base);
    await tones.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null);
    await tones.keyboard.press("Escape");
    await tones.waitForFunction(() => window.scheduled.some((entry) => entry[0] === "start"));
    await tones.keyboard.down("Control");
    await tones.keyboard.press("c");
    await tones.keyboard.up("Control");
    await tones.waitForFunction(() => !document.getElementById("ended").hidden, { timeout: 10000 });
    const scheduled = await tones.evaluate(() => window.scheduled);
    await tones.close();
    const started = scheduled.filter((entry) => entry[0] === "start").length;
    const stoppedAtOnce = scheduled.filter((entry) => entry[0] === "stop" && entry[2] === "at once").length;
    assert.equal(stoppedAtOnce, started, JSON.stringify(scheduled));
    assert.deepEqual(scheduled.slice(-started).map((entry) => entry[0]), Array(started).fill("stop"));
});
