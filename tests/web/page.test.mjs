// The web page in a real browser: its title, its menu pixel for pixel as
// the window draws it, a character typed, saved, kept across a reload and
// downloaded as the terminal version writes it, an uploaded file shown, a
// printed sheet, a dice roll at a fixed time as the terminal version rolls it,
// the error screen and its reason in the browser's console, the speaker's
// tones on the audio clock, and Ctrl+C silencing them.
//
// Environment: as browser.mjs says, and ORVEX_REFERENCE_DIR (what
// reference.sh wrote), ORVEX_WINDOW_PICTURE (the orvex_window_picture program).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./browser.mjs";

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

let served;
let base;
let browser;
let page;
const consoleErrors = [];
// The keys typed since the page was last loaded, as the window picture program takes them.
let typedSinceLoad = "";

before(async () => {
    served = await web.serve();
    base = served.base;
    browser = await web.launch();
    page = await web.openPage(browser, { instant: fixedInstant });
    page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
});

after(async () => {
    await browser?.close();
    served?.server.close();
});

async function load(navigate) {
    typedSinceLoad = "";
    await web.load(page, navigate);
}

async function type(keys) {
    await web.type(page, keys);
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

const storedNames = () => web.storedNames(page);
const listedNames = (list) => web.listedNames(page, list);
const downloadFrom = async (listId, name, label) => (await web.downloadFrom(page, listId, name, label)).bytes;

test("the title, then Esc and the menu exactly as the window draws it, nothing fetched from elsewhere", async () => {
    const requested = [];
    page.on("request", (request) => requested.push(request.url()));
    await load(() => page.goto(base));
    assert.equal(await page.evaluate(() => document.getElementById("picture").width), 320);
    await type("\x1b");
    await expectWindowPicture(freshDirectory());
    assert.deepEqual(requested.filter((url) => !url.startsWith(base) && !url.startsWith("data:")), []);
});

test("a character typed and saved shows as the window shows it", async () => {
    await typeAnswers(answers);
    await page.waitForFunction(async () => (await Module.orvexPage.store.names()).includes("zoe.chr"), { timeout: 20000 });
    await expectWindowPicture(freshDirectory());
});

test("a printed sheet opens the print dialog with the terminal version's sheet, and downloads as its bytes", async () => {
    await type("6\nzoe.chr\ny\n");
    await page.waitForFunction(() => window.printed.length === 1, { timeout: 10000 });
    const terminalSheet = fs.readFileSync(path.join(referenceDir, "sheet.txt"));
    const printed = await page.evaluate(() => window.printed[0]);
    assert.equal(printed, fromCodePage437(terminalSheet).replace(/\r\n/g, "\n"));
    await page.waitForFunction(() => document.querySelectorAll("#sheets li").length === 1, { timeout: 5000 });
    assert.deepEqual(await downloadFrom("sheets", "sheet-Zoë-1.txt", "CP437"), terminalSheet);
    // The browser's own Print gives the sheet just printed, and after the next key the screen's text.
    const printedByBrowser = () => page.evaluate(() => {
        window.dispatchEvent(new Event("beforeprint"));
        return document.getElementById("sheet").textContent;
    });
    assert.equal(await printedByBrowser(), printed);
    await page.focus("#screen");
    await type("8\n");
    await page.waitForFunction(() => {
        window.dispatchEvent(new Event("beforeprint"));
        return /\[7\] +Exit/.test(document.getElementById("sheet").textContent);
    }, { timeout: 5000 });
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
    // The printed sheet too, named after the character, with its UTF-8 copy.
    assert.deepEqual(await listedNames("sheets"), ["sheet-Zoë-1.txt"]);
    const terminalSheet = fs.readFileSync(path.join(referenceDir, "sheet.txt"));
    const copy = await web.downloadFrom(page, "sheets", "sheet-Zoë-1.txt", "UTF-8");
    assert.equal(copy.name, "sheet-Zoë-1.utf8.txt");
    assert.deepEqual(copy.bytes, Buffer.from(fromCodePage437(terminalSheet), "utf8"));
});

test("an uploaded file is read and shown as the window shows it", async () => {
    const terminalFile = fs.readFileSync(path.join(referenceDir, "zoe.chr"));
    const friend = Buffer.from(terminalFile.toString("latin1").replace("Scout", "Rogue"), "latin1");
    const upload = path.join(freshDirectory({ "friend.chr": friend }), "friend.chr");
    await (await page.$("#upload")).uploadFile(upload);
    await page.waitForFunction(() => document.querySelectorAll("#files li").length === 2, { timeout: 10000 });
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

const tick = 1 / 18.2065; // s, of the PC's timer

// The audio clock starts suspended, as Firefox's does: the tones are
// scheduled all the same and the context resumed; once the last has ended it
// is suspended, and the next tone resumes it.
test("the menu's cue tones are square waves through the speaker's voice, on a clock that runs only while they sound", async () => {
    const tones = await browser.newPage();
    await tones.evaluateOnNewDocument(web.fakeAudioClock);
    await web.load(tones, () => tones.goto(base));
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(!(await tones.evaluate(() => window.scheduled)).some((entry) => entry[0] === "start"),
        "a tone before the first key");
    await tones.keyboard.press("Escape");
    await tones.waitForFunction(() => window.scheduled.some((entry) => entry[0] === "suspend"), { timeout: 5000 });
    await web.type(tones, "8\n");
    await tones.waitForFunction(() => window.scheduled.filter((entry) => entry[0] === "suspend").length >= 2,
        { timeout: 5000 });
    const scheduled = await tones.evaluate(() => window.scheduled);
    await tones.close();
    const kinds = scheduled.map((entry) => entry[0]);
    const firstCue = scheduled.slice(0, kinds.indexOf("suspend"));
    const frequencies = firstCue.filter((entry) => entry[0] === "frequency");
    assert.deepEqual(frequencies.map((entry) => entry[1]), [1500, 2000]);
    assert.equal(firstCue.find((entry) => entry[0] === "start")[1], "square");
    // 2 ticks, and the second tone right behind the first; the gate falls after 1 more.
    assert.ok(Math.abs(frequencies[1][2] - frequencies[0][2] - 2 * tick) < 1e-6, JSON.stringify(frequencies));
    const gates = firstCue.filter((entry) => entry[0] === "gain" && entry[1] !== 0.08);
    assert.deepEqual(gates.at(-1).slice(0, 2), ["gain", 0]);
    assert.ok(Math.abs(gates.at(-1)[2] - frequencies[1][2] - tick) < 1e-6, JSON.stringify(gates));
    const stop = firstCue.filter((entry) => entry[0] === "stop").pop();
    assert.ok(stop[2] > gates.at(-1)[2] && stop[2] < gates.at(-1)[2] + 0.02, JSON.stringify(firstCue));
    // Resumed for the first cue and again for the next, suspended after each.
    assert.deepEqual(kinds.filter((kind) => kind === "resume" || kind === "suspend"),
        ["resume", "suspend", "resume", "suspend"]);
    assert.ok(kinds.lastIndexOf("start") > kinds.indexOf("suspend"), "no tone after the first cue");
    const filters = scheduled.filter((entry) => entry[0] === "filter").map((entry) => [entry[1].type, entry[1].frequency.value]);
    assert.deepEqual(filters, [["highpass", 120], ["lowpass", 4300]]);
});

test("Ctrl+C while the menu's cue tones sound stops them at once and ends the run", async () => {
    const tones = await browser.newPage();
    await tones.evaluateOnNewDocument(web.fakeAudioClock);
    // Ctrl+C as soon as the first tone is scheduled, while it sounds in any browser.
    await tones.evaluateOnNewDocument(() => {
        const push = window.scheduled.push.bind(window.scheduled);
        window.scheduled.push = (entry) => {
            if (entry[0] === "start" && !window.broke) {
                window.broke = true;
                setTimeout(() => document.activeElement.dispatchEvent(
                    new KeyboardEvent("keydown", { key: "c", code: "KeyC", ctrlKey: true, bubbles: true })));
            }
            return push(entry);
        };
    });
    await web.load(tones, () => tones.goto(base));
    await tones.keyboard.press("Escape");
    await tones.waitForFunction(() => !document.getElementById("ended").hidden, { timeout: 10000 });
    const scheduled = await tones.evaluate(() => window.scheduled);
    await tones.close();
    const started = scheduled.filter((entry) => entry[0] === "start").length;
    const stoppedAtOnce = scheduled.filter((entry) => entry[0] === "stop" && entry[2] === "at once").length;
    assert.equal(stoppedAtOnce, started, JSON.stringify(scheduled));
    assert.deepEqual(scheduled.slice(-started).map((entry) => entry[0]), Array(started).fill("stop"));
});
