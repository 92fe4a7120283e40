// Measures the web page beside a blank page, as its anchor, in the same
// browser (headless Chromium, or Firefox ESR with ORVEX_BROWSER=firefox),
// driven by tests/web's puppeteer-core:
//   - the bytes the server sent for one first visit, the service worker's
//     fetches included, and each file's size gzip-compressed, as a server
//     that compresses would send it;
//   - the time from navigation to the title's first picture on the canvas;
//   - the CPU time of every process of the browser, all their threads, while
//     the page waits at the menu (once its cursor has stopped blinking, and
//     while it blinks), against the same with a blank page, in rounds that
//     take them in turn; and the processes and threads counted through those waits.
// Every figure is minimum / median / maximum over the runs.
// Usage: node bench/measure_page.mjs build/web/page [--runs N] [--idle SECONDS]
// (scripts/web.sh --build-only builds the page; scripts/setup.sh brings puppeteer-core.)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import * as web from "../tests/web/browser.mjs";

const options = { runs: 5, idle: 8 };
// The page's cursor blinks for 10 s after the screen last changed, then stays on.
const blinkFor = 10;
const positional = [];
for (let i = 2; i < process.argv.length; ++i) {
    const argument = process.argv[i];
    if (argument === "--runs" || argument === "--idle") {
        options[argument.slice(2)] = Number(process.argv[++i]);
    } else {
        positional.push(argument);
    }
}
const pageDir = path.resolve(positional[0] || "build/web/page");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const blankPage = "<!doctype html><html lang=en><meta charset=utf-8><title>blank</title><p>blank</p></html>";
const transferGoal = 400 * 1024;
const idleGoal = 3;

// The page's folder as a plain static server sends it: no compression, and
// 304 for a file not changed since the browser's copy. Counts what it sends.
const sent = { bytes: 0 };
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png" };
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const count = (status, headers, body) => {
        const head = `HTTP/1.1 ${status}\r\n` + Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join("") + "\r\n";
        sent.bytes += head.length + (body ? body.length : 0);
        response.writeHead(status, headers).end(body);
    };
    if (name === "/blank.html") {
        count(200, { "Content-Type": "text/html" }, Buffer.from(blankPage));
        return;
    }
    const file = path.join(pageDir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(pageDir) || !fs.existsSync(file)) {
        count(404, {}, null);
        return;
    }
    const modified = fs.statSync(file).mtime;
    modified.setMilliseconds(0);
    const since = request.headers["if-modified-since"];
    if (since && new Date(since) >= modified) {
        count(304, { "Last-Modified": modified.toUTCString() }, null);
        return;
    }
    count(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Last-Modified": modified.toUTCString() }, fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await web.launch();
const root = browser.process().pid;

function statFields(pid) {
    return fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
}

// The browser's processes: its own and all their descendants.
function browserProcesses() {
    const parentOf = new Map();
    for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        try {
            parentOf.set(pid, statFields(pid)[1]);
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

// CPU seconds (user and system, every thread) of each process.
function cpuByProcess() {
    const ticks = new Map();
    for (const pid of browserProcesses()) {
        try {
            const fields = statFields(pid);
            ticks.set(pid, (Number(fields[11]) + Number(fields[12])) / 100);
        } catch {
            // gone meanwhile
        }
    }
    return ticks;
}

function threadCount(pids) {
    let threads = 0;
    for (const pid of pids) {
        try {
            threads += fs.readdirSync(`/proc/${pid}/task`).length;
        } catch {
            // gone meanwhile
        }
    }
    return threads;
}

// CPU of the whole browser over `seconds`, in per cent of one core, with the
// processes and threads counted each second; a process that starts meanwhile counts from zero.
async function idleCpu(seconds) {
    const before = cpuByProcess();
    const counts = [];
    for (let second = 0; second < seconds; ++second) {
        await sleep(1000);
        const pids = browserProcesses();
        counts.push({ processes: pids.length, threads: threadCount(pids) });
    }
    let used = 0;
    for (const [pid, now] of cpuByProcess()) {
        used += now - (before.get(pid) ?? 0);
    }
    return { percent: (used / seconds) * 100, counts };
}

const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return { min: sorted[0], median: sorted[Math.floor(sorted.length / 2)], max: sorted[sorted.length - 1] };
};
const shown = (values, digits = 1, unit = "") => {
    const { min, median, max } = spread(values);
    return `${min.toFixed(digits)} / ${median.toFixed(digits)} / ${max.toFixed(digits)}${unit}`;
};

// First visits, each in a context of its own: no cache, no worker yet.
const transfers = [];
const firstPictures = [];
for (let run = 0; run < options.runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const before = sent.bytes;
    await page.goto(base);
    await page.waitForFunction(() => window.Module && Module.orvexPage.firstShown !== null, { timeout: 20000 });
    firstPictures.push(await page.evaluate(() => Module.orvexPage.firstShown));
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === "activated",
        { timeout: 20000 });
    await sleep(300);
    transfers.push(sent.bytes - before);
    await context.close();
}

// Idle, in turns: the blank page, then the program waiting at its menu,
// while the cursor blinks and after it has stopped.
const idle = { blank: [], page: [], blinking: [], ratio: [], counts: { blank: [], page: [] } };
for (let run = 0; run < options.runs; ++run) {
    for (const which of ["blank", "page"]) {
        const page = await browser.newPage();
        await page.setViewport({ width: 1200, height: 800 });
        if (which === "blank") {
            await page.goto(base + "blank.html");
        } else {
            await web.load(page, () => page.goto(base));
            await page.keyboard.press("Escape");
            await page.waitForFunction(() => document.getElementById("screen-text").textContent.includes("[7]"),
                { polling: 100 });
        }
        const shownAt = Date.now();
        await sleep(500);
        if (which === "page") {
            idle.blinking.push((await idleCpu(Math.min(options.idle, blinkFor - 1))).percent);
        }
        await sleep(Math.max(0, blinkFor * 1000 + 1000 - (Date.now() - shownAt)));
        const { percent, counts } = await idleCpu(options.idle);
        idle[which].push(percent);
        idle.counts[which].push(...counts);
        await page.close();
    }
    // A blank page that used less than the clock's tick counts as one tick.
    idle.ratio.push(idle.page[run] / Math.max(idle.blank[run], 100 / (100 * options.idle)));
}

await browser.close();
server.close();

console.log(`${web.browserName}, ${options.runs} runs; figures are min / median / max`);
console.log("Files of the page (bytes, gzip -9):");
let total = 0;
let totalGzipped = 0;
for (const name of fs.readdirSync(pageDir).sort()) {
    const content = fs.readFileSync(path.join(pageDir, name));
    const gzipped = zlib.gzipSync(content, { level: 9 }).length;
    total += content.length;
    totalGzipped += gzipped;
    console.log(`  ${name.padEnd(20)} ${String(content.length).padStart(8)} ${String(gzipped).padStart(8)}`);
}
console.log(`  ${"together".padEnd(20)} ${String(total).padStart(8)} ${String(totalGzipped).padStart(8)}`);
const transfer = spread(transfers);
console.log(`Sent for a first visit, the service worker's fetches included (uncompressed): ${shown(transfers.map((b) => b / 1024))} KB` +
    ` (goal at most ${transferGoal / 1024} KB: ${transfer.max <= transferGoal ? "held" : "missed"})`);
console.log(`Title's first picture after navigation: ${shown(firstPictures)} ms`);
console.log(`Idle CPU of the whole browser, blank page: ${shown(idle.blank, 2, " % of a core")}`);
console.log(`Idle CPU of the whole browser, the menu:   ${shown(idle.page, 2, " % of a core")}` +
    ` (while its cursor still blinks: ${shown(idle.blinking, 2, " %")})`);
const ratio = spread(idle.ratio);
console.log(`The menu against the blank page, run by run: ${shown(idle.ratio, 2, "x")}` +
    ` (goal at most ${idleGoal}x: ${ratio.median <= idleGoal ? "held" : "missed"} at the median;` +
    ` the CPU clock ticks every 10 ms, ${(1 / options.idle).toFixed(2)} % over ${options.idle} s)`);
for (const which of ["blank", "page"]) {
    const counts = idle.counts[which];
    console.log(`While idle, ${which === "blank" ? "blank page" : "the menu"}: processes ` +
        `${shown(counts.map((c) => c.processes), 0)}, threads ${shown(counts.map((c) => c.threads), 0)}`);
}
