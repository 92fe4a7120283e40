// The page for every hand and device: the side panel by keys alone, a
// phone's layout and keyboard, the picture on whole device pixels, the text
// for screen readers and the browser's Print, the Content-Security-Policy,
// and a start with no network once the page was visited.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import * as web from "./browser.mjs";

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
const focused = (page) => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.textContent || element.tagName;
});

async function menuIn(page) {
    await page.bringToFront();
    await web.load(page, () => page.goto(served.base));
    await web.type(page, "\x1b");
    await waitForScreen(page, "[7]   Exit");
}

test("F6 moves between the screen and the panel, Tab among the panel's controls, Esc back, and no key of theirs reaches the program", async () => {
    const page = await web.openPage(browser);
    await menuIn(page);
    await page.evaluate(() => Module.orvexPage.store.write("a.chr", new Uint8Array([65])));
    await page.waitForFunction(() => !document.getElementById("download-all").disabled, { polling: 100 });
    const menu = await screenText(page);
    assert.equal(await focused(page), "screen");
    await page.keyboard.press("F6");
    assert.equal(await focused(page), "Download");
    // The focused control shows it.
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), "none");
    // The folder button only where the browser offers folders.
    const expected = ["upload", "download-all"];
    if (await page.evaluate(() => !document.getElementById("choose-folder").hidden)) {
        expected.push("choose-folder");
    }
    expected.push("Download");
    const order = [];
    for (let i = 0; i < expected.length; ++i) {
        await page.keyboard.press("Tab");
        order.push(await focused(page));
    }
    assert.deepEqual(order, expected);
    await page.keyboard.type("x5");
    await page.keyboard.press("Escape");
    assert.equal(await focused(page), "screen");
    // Tab on the screen types nothing: it goes to the panel, as everywhere on the web.
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "Download");
    await page.keyboard.press("F6");
    assert.equal(await focused(page), "screen");
    await page.keyboard.press("F6");
    await page.keyboard.press("F6");
    assert.equal(await focused(page), "screen");
    assert.equal(await screenText(page), menu, "a key of the panel's reached the program");
    await page.evaluate(() => Module.orvexPage.store.erase("a.chr"));
    await page.close();
});

test("a phone shows the panel under the screen as wide as the display, and a tap brings up its keyboard", async () => {
    const page = await web.openPage(browser,
        { viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    await menuIn(page);
    const boxes = await page.evaluate(() => Object.fromEntries(["screen", "side", "picture"].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [id, { left: box.left, top: box.top, width: box.width, bottom: box.bottom }];
    })));
    assert.equal(boxes.screen.width, 375);
    assert.ok(boxes.side.top >= boxes.screen.bottom, JSON.stringify(boxes));
    assert.ok(boxes.side.width > 300, JSON.stringify(boxes));
    if (web.firefox) {
        // Firefox's WebDriver BiDi refuses touch actions headless (NS_ERROR_ILLEGAL_VALUE): the tap's events from the page.
        await page.evaluate(() => {
            const screen = document.getElementById("screen");
            screen.dispatchEvent(new PointerEvent("pointerdown", { pointerType: "touch", bubbles: true }));
            screen.click();
        });
    } else {
        await page.touchscreen.tap(180, 100);
    }
    assert.equal(await focused(page), "typing");
    // A phone's keyboard gives text, most of it with no key of its own.
    await page.keyboard.sendCharacter("5");
    await page.keyboard.press("Enter");
    await waitForScreen(page, "Number of dice to roll");
    await page.close();
});

test("the picture lands on whole device pixels at every size and zoom, in one rectangle for every screen", async () => {
    const page = await web.openPage(browser, { viewport: { width: 3840, height: 2160 } });
    await web.load(page, () => page.goto(served.base));
    const placement = () => page.evaluate(() => {
        const ratio = window.devicePixelRatio;
        const box = document.getElementById("picture").getBoundingClientRect();
        return [box.left, box.top, box.width, box.height].map((value) => value * ratio);
    });
    const title = await placement();
    await web.type(page, "\x1b");
    await waitForScreen(page, "[7]   Exit");
    assert.deepEqual(await placement(), title, "the title and the menu in different rectangles");
    for (const viewport of [{ width: 1200, height: 800 }, { width: 1920, height: 1080, deviceScaleFactor: 1.25 },
        { width: 1280, height: 720, deviceScaleFactor: 1.5 }, { width: 1800, height: 1300, deviceScaleFactor: 2 }]) {
        await page.setViewport(viewport);
        await new Promise((resolve) => setTimeout(resolve, 200));
        const edges = await placement();
        for (const edge of edges) {
            // Within the browser's own 1/64 CSS px of layout.
            assert.ok(Math.abs(edge - Math.round(edge)) < 0.05, JSON.stringify({ viewport, edges }));
        }
        if (viewport.deviceScaleFactor === 2) {
            // 4 by 5 device pixels a picture pixel where they fit: within 4 % of the screen's 4:3.
            assert.deepEqual(edges.slice(2).map(Math.round), [2560, 2000]);
        }
    }
    // Nearest-neighbour where the pixels are not whole, never smoothed.
    assert.ok(["pixelated", "crisp-edges"].includes(
        await page.evaluate(() => getComputedStyle(document.getElementById("picture")).imageRendering)));
    await page.close();
});

test("screen readers get the screen's lines and each new prompt; Print gives the screen's text", async () => {
    const page = await web.openPage(browser);
    await web.load(page, () => page.goto(served.base));
    const spoken = () => page.evaluate(() => document.getElementById("spoken").textContent);
    assert.equal(await spoken(), "Title screen: press Escape");
    await web.type(page, "\x1b");
    await waitForScreen(page, "[7]   Exit");
    assert.match(await spoken(), /Select:\. \[1\] +New File\. .*\[7\] +Exit/);
    await web.type(page, "1\n");
    await waitForScreen(page, "Name?");
    await web.type(page, "Zo");
    await page.waitForFunction(() => document.getElementById("spoken").textContent === "Name? Zo", { polling: 100 });
    // The text can be selected and copied.
    const selected = await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.getElementById("screen-text"));
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        return getSelection().toString();
    });
    assert.match(selected, /Name\? Zo/);
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    assert.equal(await page.evaluate(() => document.getElementById("sheet").textContent), await screenText(page));
    await page.close();
});

test("the Content-Security-Policy lets the program run and nothing else", async () => {
    const page = await web.openPage(browser);
    await page.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener("securitypolicyviolation", (event) => window.violations.push(event.violatedDirective));
    });
    await menuIn(page);
    const policy = await page.evaluate(() => document.querySelector("meta[http-equiv=Content-Security-Policy]").content);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'/);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    const blocked = await page.evaluate(async () => {
        window.inlineRan = false;
        const script = document.createElement("script");
        script.textContent = "window.inlineRan = true";
        document.body.append(script);
        await new Promise((resolve) => setTimeout(resolve, 100));
        return { inlineRan: window.inlineRan, violations: window.violations };
    });
    assert.equal(blocked.inlineRan, false);
    assert.ok(blocked.violations.some((directive) => directive.startsWith("script-src")), JSON.stringify(blocked));
    await page.close();
});

test("once visited, the page starts with no network, and it can be installed", async () => {
    const page = await web.openPage(browser);
    await menuIn(page);
    await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active && registration.active.state === "activated";
    }, { timeout: 15000 });
    const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        const kept = await (await caches.open(names[0])).keys();
        return { names, files: kept.map((request) => new URL(request.url).pathname).sort() };
    });
    assert.equal(cached.names.length, 1);
    assert.match(cached.names[0], /^orvexvga-[0-9a-f]{16}$/);
    for (const file of ["/", "/orvexvga.wasm", "/orvexvga.js", "/fflate.js", "/orvex.webmanifest"]) {
        assert.ok(cached.files.includes(file), file);
    }
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
    assert.equal(manifest.name, "Orvex Character Manager");
    assert.ok(manifest.icons.some((icon) => icon.sizes === "512x512"));

    served.offline.on = true;
    try {
        await web.load(page, () => page.reload());
        await web.type(page, "\x1b");
        await waitForScreen(page, "[7]   Exit");
    } finally {
        served.offline.on = false;
    }
    await page.close();
});
