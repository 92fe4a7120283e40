"use strict";
// The page around the program (orvexvga.js and .wasm): the canvas it draws
// on, the keys and the clock, with the speaker's tones (orvex-sound.js), the
// files it keeps in the browser's storage and the sheets it prints
// (orvex-files.js). The program reaches all of it through Module.orvexPage
// (src/platform/browser/page/ScriptPage.cpp).
var Module = (function () {
    const screen = document.getElementById("screen");
    const canvas = document.getElementById("picture");
    const context = canvas.getContext("2d", { alpha: false });

    // --- The picture ------------------------------------------------------

    // The display adapter blinks the cursor every 16 frames at 70 frames a second.
    const blinkHalf = 8 / 70;
    let image = null; // the last frame's pixels, without the cursor
    let cursor = null;
    let cursorOn = false;
    let blinkTimer = 0;
    let layout = null; // the program's placement of the picture, once it runs

    function colourOf(argb) {
        return "#" + (argb & 0xffffff).toString(16).padStart(6, "0");
    }

    function place() {
        if (!layout) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const width = Math.round(screen.clientWidth * ratio);
        const height = Math.round(screen.clientHeight * ratio);
        const [x, y, areaWidth, areaHeight] = layout(width, height, canvas.width, canvas.height);
        canvas.style.left = x / ratio + "px";
        canvas.style.top = y / ratio + "px";
        canvas.style.width = areaWidth / ratio + "px";
        canvas.style.height = areaHeight / ratio + "px";
    }

    function drawCursor(on) {
        cursorOn = on;
        if (on) {
            context.fillStyle = cursor.colour;
            context.fillRect(cursor.x, cursor.y, cursor.width, cursor.height);
        } else {
            context.putImageData(image, 0, 0, cursor.x, cursor.y, cursor.width, cursor.height);
        }
    }

    function blink() {
        clearTimeout(blinkTimer);
        if (!cursor || document.hidden) {
            return;
        }
        const time = performance.now() / 1000;
        const on = time % (2 * blinkHalf) < blinkHalf;
        if (on !== cursorOn) {
            drawCursor(on);
        }
        blinkTimer = setTimeout(blink, (blinkHalf - (time % blinkHalf)) * 1000 + 1);
    }

    function show(rgba, width, height, border, cursorBlock) {
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
            place();
        }
        if (!image || image.width !== width || image.height !== height) {
            image = new ImageData(width, height);
        }
        image.data.set(rgba);
        context.putImageData(image, 0, 0);
        screen.style.background = colourOf(border);
        const [x, y, cursorWidth, cursorHeight, colour] = cursorBlock;
        cursor = cursorWidth > 0 ? { x, y, width: cursorWidth, height: cursorHeight, colour: colourOf(colour) } : null;
        cursorOn = false;
        if (cursor && performance.now() / 1000 % (2 * blinkHalf) < blinkHalf) {
            drawCursor(true);
        }
        blink();
        if (page.firstShown === null) {
            page.firstShown = performance.now();
        }
    }

    window.addEventListener("resize", place);
    document.addEventListener("visibilitychange", blink);

    // --- Keys -------------------------------------------------------------

    // Named keys follow the last Unicode character (ScriptPage.cpp).
    const named = { Enter: 0x110000, Backspace: 0x110001, Escape: 0x110002, Break: 0x110003, Other: 0x110004 };
    const withoutMeaning = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
        "ScrollLock", "Dead", "Unidentified", "Process", "Compose", "OS", "Fn"]);
    // Keys the browser keeps: reloading, closing, its own tools, full screen.
    const browsersOwn = /^F\d+$|^Browser|^Audio|^Media|^Launch/;
    const keys = [];
    let keyArrived = null;
    let ended = false;

    function codeOf(event) {
        const control = event.ctrlKey && !event.altKey; // Ctrl+Alt is AltGr on some layouts
        if (control && (event.code === "KeyC" || event.key === "c" || event.key === "C" || event.key === "Pause" ||
                        event.key === "Cancel")) {
            return named.Break;
        }
        if (event.key === "Enter" && event.altKey) {
            return "fullscreen";
        }
        if (control || event.metaKey || event.isComposing || withoutMeaning.has(event.key) ||
            browsersOwn.test(event.key)) {
            return null;
        }
        if (event.key in named) {
            return named[event.key];
        }
        if (event.key === "Tab" && !event.altKey) {
            return 9;
        }
        const characters = [...event.key];
        if (characters.length === 1) {
            return characters[0].codePointAt(0);
        }
        return named.Other;
    }

    function typed(code) {
        keys.push(code);
        if (keyArrived) {
            keyArrived();
        }
    }

    // Resolves once a key has been typed, or at `time` on the page's clock
    // (seconds) when there is one; at once while a key is waiting.
    function keyOrTime(time) {
        if (keys.length > 0) {
            return Promise.resolve();
        }
        return new Promise((resolve) => {
            let timer = 0;
            keyArrived = () => {
                clearTimeout(timer);
                keyArrived = null;
                resolve();
            };
            if (time !== undefined) {
                timer = setTimeout(keyArrived, Math.max(0, Math.ceil((time - performance.now() / 1000) * 1000)));
            }
        });
    }

    window.addEventListener("keydown", (event) => {
        if (event.target.closest && event.target.closest("#side, #ended")) {
            return; // the buttons and the upload field beside the picture take their own keys
        }
        orvexSound.start();
        const code = codeOf(event);
        if (code === null || ended) {
            return;
        }
        event.preventDefault();
        if (code === "fullscreen") {
            if (document.fullscreenElement) {
                document.exitFullscreen();
            } else if (screen.requestFullscreen) {
                screen.requestFullscreen().then(place, () => {});
            }
            return;
        }
        typed(code);
    });
    window.addEventListener("pointerdown", orvexSound.start);

    // --- The program ------------------------------------------------------

    const page = {
        firstShown: null,
        store: orvexFiles.store,
        sheets: orvexFiles.sheets,
        show,
        takeKey: () => (keys.length > 0 ? keys.shift() : -1),
        waitForKey: () => keyOrTime(),
        sleepUntil: (time) => keyOrTime(time),
        now: () => performance.now() / 1000,
        timeOfDay() {
            const date = new Date();
            return [date.getHours(), date.getMinutes(), date.getSeconds(), Math.floor(date.getMilliseconds() / 10)];
        },
        startTone: orvexSound.startTone,
        silenceTones: orvexSound.silenceTones,
        printSheet: orvexFiles.printSheet,
        // The reasons the error screen gives, for the browser's developer tools.
        logFailure: (reason) => console.error("orvexvga: " + reason),
        attach(program) {
            layout = program.layout;
            place();
        },
        programEnded(failure) {
            ended = true;
            cursor = null;
            blink();
            const notice = document.getElementById("ended");
            if (failure) {
                notice.firstChild.textContent = "The program could not start: " + failure + ". ";
            }
            notice.hidden = false;
        },
    };

    document.getElementById("again").addEventListener("click", () => location.reload());
    const storeOpened = orvexFiles.store.open();
    screen.focus();

    return {
        orvexPage: page,
        onRuntimeInitialized() {
            storeOpened.then(() => Module.callMain([]));
        },
    };
})();
