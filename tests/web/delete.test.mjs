// A file deleted in the program on the web page is gone everywhere the page
// keeps it: from the list beside the screen, from what the program finds when
// it reads the name again, and from the browser's storage after a reload.
//
// Environment: as browser.mjs says.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./browser.mjs";

let served;
let browser;
let page;
const consoleErrors = [];

before(async () => {
    served = await web.serve();
    browser = await web.launch();
    page = await web.openPage(browser);
    page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
    await web.load(page, () => page.goto(served.base));
});

after(async () => {
    await browser?.close();
    served?.server.close();
});

const shown = () => web.load(page, async () => {});
const storedNames = () => web.storedNames(page);
// The list once it has caught up with the store.
const listedNames = async () => {
    await page.waitForFunction(async () => JSON.stringify(await Module.orvexPage.store.names()) ===
        JSON.stringify([...document.querySelectorAll("#files li span")].map((span) => span.textContent)),
    { timeout: 10000, polling: 100 });
    return web.listedNames(page);
};

async function type(keys) {
    for (const key of keys) {
        await page.keyboard.press(key === "\n" ? "Enter" : key === "\x1b" ? "Escape" : key);
    }
}

test("a deleted file leaves the list, the program's reading and the storage; the other stays", async () => {
    const directory = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-delete-files-"));
    for (const name of ["gone.chr", "kept.chr"]) {
        fs.writeFileSync(path.join(directory, name), "any bytes\r\n");
        await (await page.$("#upload")).uploadFile(path.join(directory, name));
        await page.waitForFunction(async (file) => (await Module.orvexPage.store.names()).includes(file),
            { timeout: 10000 }, name);
    }
    assert.deepEqual(await listedNames(), ["gone.chr", "kept.chr"]);

    await page.focus("#screen");
    await type("\x1b4\ngone.chr\nY\n");
    await page.waitForFunction(async () => !(await Module.orvexPage.store.names()).includes("gone.chr"),
        { timeout: 10000 });
    assert.deepEqual(await storedNames(), ["kept.chr"]);
    assert.deepEqual(await listedNames(), ["kept.chr"]);

    await type("3\ngone.chr\n");
    for (let tries = 0; tries < 100 && consoleErrors.length === 0; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(consoleErrors, ["orvexvga: cannot open 'gone.chr': no such file"]);

    await page.reload();
    await shown();
    assert.deepEqual(await storedNames(), ["kept.chr"]);
    assert.deepEqual(await listedNames(), ["kept.chr"]);
});
