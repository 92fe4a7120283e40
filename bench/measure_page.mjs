// Measures the web page as served by `python3 -m http.server` on localhost,
// in headless Chromium (Debian's, driven by tests/web's puppeteer-core):
//   - the bytes transferred for one visit (page, script, style, wasm), and
//     each file's size gzip-compressed, as a server that compresses sends it;
//   - the time from navigation to the title's first picture on the canvas
//     (median and worst of 10 visits with an empty cache);
//   - the CPU time the browser's processes use while the page waits 10 s at
//     the menu, and the renderer's busy time then.
// Usage: node bench/measure_page.mjs build/web/page
// (bash scripts/web.sh --build-only builds the page; npm ci in tests/web
// brings puppeteer-core.)
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const require = createRequire(new URL("../tests/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const pageDir = path.resolve(process.argv[2] || "build/web/page");
const port = 8000 + Math.floor(Math.random() * 1000);
const base = `http://127.0.0.1:${port}/`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = spawn("python3", ["-m", "http.server", "--bind", "127.0.0.1", String(port)], {
    cwd: pageDir,
    stdio: "ignore",
});
await sleep(500);

const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
}
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "orvex-bench-")),
    args,
});

// CPU seconds (user and system) of a process and its children's threads, from /proc.
function cpuSeconds(pids) {
    let ticks = 0;
    for (const pid of pids) {
        try {
            const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
            ticks += Number(fields[11]) + Number(fields[12]);
        } catch {
            // gone meanwhile
        }
    }
    return ticks / 100;
}

function browserProcesses(root) {
    const all = fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name));
    const parentOf = new Map();
    for (const pid of all) {
        try {
            parentOf.set(pid, fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ")[1]);
        } catch {
            // gone meanwhile
        }
    }
    const tree = new Set([String(root)]);
    for (let grew = true; grew;) {
        grew = false;
        for (const [pid, parent] of parentOf) {
            if (tree.has(parent) && !tree.has(pid)) {
                tree.add(pid);
                grew = true;
            }
        }
    }
    return [...tree];
}

// One visit with an empty cache: bytes transferred and the time of the title's first picture.
async function visit() {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    let bytes = 0;
    session.on("Network.loadingFinished", (event) => {
        bytes += event.encodedDataLength;
    });
    await page.goto(base);
    await page.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null);
    const titleShown = await page.evaluate(() => Module.orvexPage.firstShown);
    await sleep(300);
    return { page, bytes, titleShown };
}

const visits = [];
for (let i = 0; i < 10; ++i) {
    const result = await visit();
    visits.push(result);
    if (i < 9) {
        await result.page.close();
    }
}
const times = visits.map((v) => v.titleShown).sort((a, b) => a - b);

// The last visit goes on to the menu and waits there.
const page = visits[visits.length - 1].page;
await page.keyboard.press("Escape");
await sleep(2000);
const session = await page.createCDPSession();
await session.send("Performance.enable");
const busy = async () =>
    (await session.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
const processes = browserProcesses(browser.process().pid);
const cpuBefore = cpuSeconds(processes);
const busyBefore = await busy();
const idleSeconds = 10;
await sleep(idleSeconds * 1000);
const cpuUsed = cpuSeconds(processes) - cpuBefore;
const rendererBusy = (await busy()) - busyBefore;

const files = fs.readdirSync(pageDir).map((name) => {
    const content = fs.readFileSync(path.join(pageDir, name));
    return { name, size: content.length, gzipped: zlib.gzipSync(content, { level: 9 }).length };
});
console.log("Files of the page (bytes, gzip -9):");
for (const file of files) {
    console.log(`  ${file.name.padEnd(16)} ${String(file.size).padStart(8)} ${String(file.gzipped).padStart(8)}`);
}
const total = files.reduce((sum, file) => sum + file.size, 0);
const totalGzipped = files.reduce((sum, file) => sum + file.gzipped, 0);
console.log(`  ${"together".padEnd(16)} ${String(total).padStart(8)} ${String(totalGzipped).padStart(8)}`);
console.log(`Transferred for one visit (uncompressed server): ${visits[0].bytes} bytes`);
console.log(`Title's first picture after navigation: median ${times[5].toFixed(1)} ms, ` +
    `worst ${times[times.length - 1].toFixed(1)} ms of ${times.length} visits`);
console.log(`Idle at the menu for ${idleSeconds} s: the browser's processes used ${(cpuUsed * 1000).toFixed(0)} ms ` +
    `of CPU (${((cpuUsed / idleSeconds) * 100).toFixed(2)}% of a core); the renderer was busy ` +
    `${(rendererBusy * 1000).toFixed(1)} ms`);

await browser.close();
server.kill();
