// A file deleted in the program on the web page is gone everywhere the page
// keeps it: from the list beside the screen, from what the program finds when
// it reads the name again, and from the browser's storage after a reload.
//
// Environment: ORVEX_PAGE_DIR (the built page), CHROMIUM (optional: the
// browser, else chromium on the PATH).
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";

const pageDir = path.resolve(process.env.ORVEX_PAGE_DIR);

function findChromium() {
    const found = [process.env.CHROMIUM, ...(process.env.PATH || "").split(":").flatMap((directory) =>
        ["chromium", "chromium-browser"].map((name) => path.join(directory || ".", name)))];
    return found.find((candidate) => candidate && fs.existsSync(candidate));
}

let server;
let browser;
let page;
const consoleErrors = [];

before(async () => {
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
    server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const file = path.join(pageDir, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(pageDir) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        response.end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-sync"];
    if (process.getuid?.() === 0) {
        args.push("--no-sandbox");
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orvex-web-delete-"));
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
    page = await browser.newPage();
    page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await shown();
});

after(async () => {
    await browser?.close();
    server?.close();
});

const shown = () =>
    page.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null, { timeout: 10000 });
const storedNames = () => page.evaluate(() => Module.orvexPage.store.names());
const listedNames = () =>
    page.evaluate(() => [...document.querySelectorAll("#files li span")].map((span) => span.textContent));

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
        await page.waitForFunction((file) => Module.orvexPage.store.names().includes(file), { timeout: 10000 }, name);
    }
    assert.deepEqual(await listedNames(), ["gone.chr", "kept.chr"]);

    await page.focus("#screen");
    await type("\x1b4\ngone.chr\nY\n");
    await page.waitForFunction(() => !Module.orvexPage.store.names().includes("gone.chr"), { timeout: 10000 });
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
