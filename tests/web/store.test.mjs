// The page's files as the player's own disk keeps them: two tabs see one
// set of files, a reload asks first while answers are unsaved, the browser is
// asked to keep the storage at the first save, "Download all" gives every
// file in one archive, and uploads that the program could never open, or
// that would replace a file unasked, are not taken.
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./browser.mjs";

const { unzipSync } = createRequire(new URL("../../web/package.json", import.meta.url))("fflate");
const answers = fs.readFileSync(new URL("character-answers.txt", import.meta.url), "utf8").split("\n").slice(0, -1);
const typedAnswers = answers.map((answer) => answer + "\n").join("");

let served;
let browser;

before(async () => {
    served = await web.serve();
    browser = await web.launch();
});

after(async () => {
    await browser?.close();
    served?.server.close();
});

const screenText = (page) => page.evaluate(() => document.getElementById("screen-text").textContent);
const waitForScreen = (page, text) => page.waitForFunction((wanted) =>
    document.getElementById("screen-text").textContent.includes(wanted), { timeout: 10000, polling: 100 }, text);
const waitForList = (page, names) => page.waitForFunction((wanted) =>
    JSON.stringify([...document.querySelectorAll("#files li span")].map((span) => span.textContent)) === wanted,
{ timeout: 10000, polling: 100 }, JSON.stringify(names));

const waitForStored = (page, names) => page.waitForFunction(async (wanted) =>
    JSON.stringify(await Module.orvexPage.store.names()) === wanted, { timeout: 10000, polling: 100 }, JSON.stringify(names));

function fileNamed(name, bytes) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-upload-")), name);
    fs.writeFileSync(file, bytes);
    return file;
}

// Each test starts from an empty store, whatever an earlier one left.
async function menuIn(page) {
    await page.bringToFront();
    await web.load(page, () => page.goto(served.base));
    await page.evaluate(async () => {
        for (const name of await Module.orvexPage.store.names()) {
            await Module.orvexPage.store.erase(name);
        }
    });
    await web.type(page, "\x1b");
    await waitForScreen(page, "[7]   Exit");
}

test("two tabs read, list and delete one set of files", async () => {
    const first = await web.openPage(browser);
    const second = await web.openPage(browser);
    await menuIn(first);
    await menuIn(second);

    // Saved in the first tab: the second lists it at once and reads it.
    await first.bringToFront();
    await web.type(first, typedAnswers);
    // Each tab's program runs at full speed only while the tab is in front.
    await waitForStored(first, ["zoe.chr"]);
    await second.bringToFront();
    await waitForList(second, ["zoe.chr"]);
    await web.type(second, "3\nzoe.chr\n");
    await waitForScreen(second, "Scout");

    // A newer version, uploaded in the first tab over the old one once the player agreed.
    const saved = Buffer.from(await first.evaluate(async () => [...await Module.orvexPage.store.read("zoe.chr")]));
    const newer = Buffer.from(saved.toString("latin1").replace("Scout", "Rogue"), "latin1");
    await first.bringToFront();
    const asked = new Promise((resolve) => first.once("dialog", (dialog) => {
        resolve(dialog.message());
        dialog.accept();
    }));
    await (await first.$("#upload")).uploadFile(fileNamed("zoe.chr", newer));
    assert.match(await asked, /Replace the kept file .zoe\.chr./);
    await first.waitForFunction(async () => {
        const bytes = await Module.orvexPage.store.read("zoe.chr");
        return new TextDecoder("latin1").decode(bytes).includes("Rogue");
    }, { timeout: 10000 });

    // The second tab reads the newer version, never the one it read before.
    await second.bringToFront();
    await web.type(second, "\n\n\n\n\n\n3\nzoe.chr\n");
    await waitForScreen(second, "Rogue");
    assert.ok(!(await screenText(second)).includes("Scout"));

    // Deleted by wildcards in the second tab: gone from the first tab's list, and from what it reads.
    await web.type(second, "\n\n\n\n\n\n4\n*\ny\n");
    await waitForStored(second, []);
    await first.bringToFront();
    await waitForList(first, []);
    await web.type(first, "3\nzoe.chr\n");
    await waitForScreen(first, "Press Return to restart program.");
    assert.deepEqual(await web.storedNames(second), []);
    await first.close();
    await second.close();
});

test("leaving asks first while a character is being typed, and not at the menu", async () => {
    const page = await web.openPage(browser);
    const dialogs = [];
    page.on("dialog", (dialog) => {
        dialogs.push(dialog.type());
        dialog.dismiss();
    });
    await menuIn(page);
    await web.load(page, () => page.reload());
    assert.deepEqual(dialogs, [], "asked at the menu");

    await web.type(page, "\x1b1\nZo");
    await waitForScreen(page, "Name? Zo");
    await page.evaluate(() => {
        location.reload();
    }).catch(() => {});
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(dialogs, ["beforeunload"]);
    // Still the same page, with the answer being typed.
    await web.type(page, "e");
    await waitForScreen(page, "Name? Zoe");

    // Entered to the end and saved: back at the menu, it goes without a question.
    await web.type(page, "\n" + typedAnswers.slice(typedAnswers.indexOf("\n", 2) + 1).replace("zoe.chr", "zoe2.chr"));
    await waitForList(page, ["zoe2.chr"]);
    await waitForScreen(page, "[7]   Exit");
    await web.load(page, () => page.reload());
    assert.deepEqual(dialogs, ["beforeunload"]);
    await page.evaluate(() => Module.orvexPage.store.erase("zoe2.chr"));
    await page.close();
});

test("the first save asks to keep the storage, and a refusal is told with the way to keep a copy", async () => {
    const page = await web.openPage(browser);
    await page.evaluateOnNewDocument(() => {
        window.persistAsked = 0;
        Object.defineProperty(StorageManager.prototype, "persisted", { value: async () => false });
        Object.defineProperty(StorageManager.prototype, "persist", {
            value: async () => {
                ++window.persistAsked;
                return false;
            },
        });
    });
    await menuIn(page);
    assert.equal(await page.evaluate(() => window.persistAsked), 0);
    await web.type(page, typedAnswers);
    await web.type(page, typedAnswers.replace("zoe.chr", "zoe2.chr"));
    await waitForList(page, ["zoe.chr", "zoe2.chr"]);
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    const note = await page.evaluate(() => document.getElementById("storage-note").textContent);
    assert.match(note, /may clear these files.*Download all/);

    // Every file, byte for byte, in one archive.
    const count = await page.evaluate(() => window.downloaded.length);
    await page.click("#download-all");
    const archive = await web.nextDownload(page, count);
    assert.equal(archive.name, "orvex-characters.zip");
    const unpacked = unzipSync(new Uint8Array(archive.bytes));
    assert.deepEqual(Object.keys(unpacked).sort(), ["zoe.chr", "zoe2.chr"]);
    for (const name of ["zoe.chr", "zoe2.chr"]) {
        const stored = await page.evaluate(async (file) => [...await Module.orvexPage.store.read(file)], name);
        assert.deepEqual([...unpacked[name]], stored, name);
    }
    await page.evaluate(async () => {
        await Module.orvexPage.store.erase("zoe.chr");
        await Module.orvexPage.store.erase("zoe2.chr");
    });
    await page.close();
});

test("an upload whose name the program cannot type is refused with a message; an existing name is kept unless the player agrees", async () => {
    const page = await web.openPage(browser);
    await menuIn(page);
    const refusedNames = ["Zo\u20ac.chr", "\u{1F600}.chr", "sub\\hero.chr"];
    for (const name of refusedNames) {
        await (await page.$("#upload")).uploadFile(fileNamed(name, "x"));
        await page.waitForFunction((wanted) => document.getElementById("storage-note").textContent.includes(wanted),
            { timeout: 5000 }, name);
        assert.match(await page.evaluate(() => document.getElementById("storage-note").textContent),
            /Not kept: .*code page 437/);
    }
    await (await page.$("#upload")).uploadFile(fileNamed("Zo\u00eb.chr", "first"));
    await waitForList(page, ["Zo\u00eb.chr"]);
    page.once("dialog", (dialog) => dialog.dismiss());
    await (await page.$("#upload")).uploadFile(fileNamed("Zo\u00eb.chr", "second"));
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await web.storedNames(page), ["Zo\u00eb.chr"]);
    const kept = await page.evaluate(async () => new TextDecoder().decode(await Module.orvexPage.store.read("Zo\u00eb.chr")));
    assert.equal(kept, "first");
    await page.evaluate(() => Module.orvexPage.store.erase("Zo\u00eb.chr"));
    await page.close();
});

// Last, as the folder stays chosen for the page. The browser's private
// folder stands in for the one a player would pick in the dialog.
test("where the browser offers a folder on disk, the files are kept there, those kept before too", async () => {
    const page = await web.openPage(browser);
    await page.evaluateOnNewDocument(() => {
        window.showDirectoryPicker = async () =>
            (await navigator.storage.getDirectory()).getDirectoryHandle("chosen", { create: true });
    });
    await menuIn(page);
    await page.evaluate(() => Module.orvexPage.store.write("old.chr", new TextEncoder().encode("kept before")));
    await waitForList(page, ["old.chr"]);
    await page.click("#choose-folder");
    await page.waitForFunction(() => document.getElementById("folder-note").textContent.includes("\u201cchosen\u201d"),
        { timeout: 5000, polling: 100 });
    await page.focus("#screen");
    await web.type(page, typedAnswers);
    await waitForList(page, ["old.chr", "zoe.chr"]);
    const onDisk = () => page.evaluate(async () => {
        const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle("chosen");
        const names = [];
        for await (const name of folder.keys()) {
            names.push(name);
        }
        return names.sort();
    });
    assert.deepEqual(await onDisk(), ["old.chr", "zoe.chr"]);
    // The browser's own storage keeps only what it held before.
    assert.deepEqual(await page.evaluate(() => orvexStore.browserFiles.names()), ["old.chr"]);
    await web.load(page, () => page.reload());
    await waitForList(page, ["old.chr", "zoe.chr"]);
    assert.ok(await page.evaluate(() => document.getElementById("choose-folder").hidden));
    await web.type(page, "\x1b4\nold.chr\ny\n");
    await waitForList(page, ["zoe.chr"]);
    assert.deepEqual(await onDisk(), ["zoe.chr"]);
    await page.close();
});
