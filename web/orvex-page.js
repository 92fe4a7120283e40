"use strict";
// The page around the program (orvexvga.js and .wasm): the canvas it draws
// on with its text for screen readers, the keys and the clock, with the
// speaker's tones (orvex-sound.js), the files it keeps in the browser's
// storage and the sheets it prints (orvex-files.js, orvex-store.js). The
// program reaches all of it through Module.orvexPage
// (src/platform/browser/page/ScriptPage.cpp).
var Module = (function () {
    const screen = document.getElementById("screen");
    const canvas = document.getElementById("picture");
    const context = canvas.getContext("2d", { alpha: false });
    const screenText = document.getElementById("screen-text");
    const spoken = document.getElementById("spoken");
    const typing = document.getElementById("typing");
    const side = document.getElementById("side");

    // --- The picture ------------------------------------------------------

    // The display adapter blinks the cursor every 16 frames at 70 frames a
    // second. A block of its own over the canvas blinks in a CSS animation,
    // so that the blink redraws its cell only and runs no script.
    const blinkPeriod = (2 * 8 * 1000) / 70; // ms
    const cursorMark = document.getElementById("cursor");
    cursorMark.style.animationDuration = blinkPeriod + "ms";
    // As desktops do, the cursor stops blinking and stays on once nothing has
    // changed for a while, so that a page left open costs next to nothing.
    const blinkFor = 10000; // ms
    let blinkTimer = 0;
    let image = null;
    let cursor = null;
    let layout = null; // the program's placement of the picture, once it runs

    function colourOf(argb) {
        return "#" + (argb & 0xffffff).toString(16).padStart(6, "0");
    }

    // Every screen takes the rectangle of the text screen's 640x400 picture,
    // at whole device pixels per picture pixel where that fits, and with its
    // corner on a device pixel at any zoom; the canvas scales without smoothing.
    const textPicture = [640, 400];
    function place() {
        if (!layout) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const box = screen.getBoundingClientRect();
        const left = (box.left + screen.clientLeft) * ratio;
        const top = (box.top + screen.clientTop) * ratio;
        const width = Math.floor(screen.clientWidth * ratio);
        const height = Math.floor(screen.clientHeight * ratio);
        const [x, y, areaWidth, areaHeight] = layout(width, height, ...textPicture);
        canvas.style.left = (Math.round(left + x) - left) / ratio + "px";
        canvas.style.top = (Math.round(top + y) - top) / ratio + "px";
        canvas.style.width = areaWidth / ratio + "px";
        canvas.style.height = areaHeight / ratio + "px";
        placeCursor();
    }

    function placeCursor() {
        if (!cursor || ended) {
            cursorMark.hidden = true;
            return;
        }
        const across = parseFloat(canvas.style.width) / canvas.width;
        const down = parseFloat(canvas.style.height) / canvas.height;
        cursorMark.style.left = parseFloat(canvas.style.left) + cursor.x * across + "px";
        cursorMark.style.top = parseFloat(canvas.style.top) + cursor.y * down + "px";
        cursorMark.style.width = cursor.width * across + "px";
        cursorMark.style.height = cursor.height * down + "px";
        cursorMark.style.background = cursor.colour;
        // In step with the clock, as the adapter's frames are.
        cursorMark.style.animationDelay = -(performance.now() % blinkPeriod) + "ms";
        cursorMark.style.animationName = "";
        cursorMark.hidden = false;
        clearTimeout(blinkTimer);
        blinkTimer = setTimeout(() => {
            cursorMark.style.animationName = "none";
        }, blinkFor);
    }

    let shownText = "";
    let anyKeyTyped = false;

    // What a screen reader says: of a new screen all its lines, as the
    // answer is typed its line only; of a graphics screen what it shows.
    let spokenRows = [];
    function tell(text, graphics, cursorTop, height) {
        const rows = text.split("\n");
        const cursorRow = Math.floor((cursorTop * 25) / height);
        const sameScreen = rows.length === spokenRows.length &&
            rows.every((row, index) => index === cursorRow || row === spokenRows[index]);
        spokenRows = rows;
        const lines = (list) => list.map((row) => row.trim()).filter((row) => row).join(". ");
        let line;
        if (graphics && !anyKeyTyped) {
            line = "Title screen: press Escape";
        } else if (graphics) {
            line = lines(rows) || "A picture: press a key";
        } else {
            line = sameScreen ? (rows[cursorRow] || "").trim() : lines(rows);
        }
        if (spoken.textContent !== line) {
            spoken.textContent = line;
        }
    }

    function show(rgba, width, height, border, cursorBlock, text, graphics) {
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        if (!image || image.width !== width || image.height !== height) {
            image = new ImageData(width, height);
        }
        image.data.set(rgba);
        context.putImageData(image, 0, 0);
        screen.style.background = colourOf(border);
        const [x, y, cursorWidth, cursorHeight, colour] = cursorBlock;
        cursor = cursorWidth > 0 ? { x, y, width: cursorWidth, height: cursorHeight, colour: colourOf(colour) } : null;
        placeCursor();
        if (text !== shownText) {
            shownText = text;
            screenText.textContent = text;
        }
        tell(text, graphics, cursorBlock[1], height);
        if (page.firstShown === null) {
            page.firstShown = performance.now();
        }
    }

    window.addEventListener("resize", place);
    // A zoom that leaves the window's size changes the device pixels only.
    (function watchZoom() {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
            place();
            watchZoom();
        }, { once: true });
    })();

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
        const characters = [...event.key];
        if (characters.length === 1) {
            return characters[0].codePointAt(0);
        }
        return named.Other;
    }

    function typed(code) {
        anyKeyTyped = true;
        orvexFiles.keyTyped();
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

    function onScreen() {
        return screen.contains(document.activeElement) || document.activeElement === document.body;
    }

    const focusable = "button:not(:disabled):not([hidden]), input";
    // F6, the browsers' key between panes, goes from the screen to the panel and back.
    function toPanel() {
        const first = side.querySelector(focusable);
        if (first) {
            first.focus();
        }
    }

    // Tab goes round the panel's controls rather than out of it.
    function aroundThePanel(event) {
        const controls = [...side.querySelectorAll(focusable)];
        const at = controls.indexOf(event.target);
        const next = at + (event.shiftKey ? -1 : 1);
        if (controls.length > 0 && (next < 0 || next >= controls.length)) {
            event.preventDefault();
            controls[(next + controls.length) % controls.length].focus();
        }
    }

    window.addEventListener("keydown", (event) => {
        const plain = !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
        if (event.key === "F6" && plain) {
            event.preventDefault();
            if (onScreen()) {
                toPanel();
            } else {
                screen.focus();
            }
            return;
        }
        if (!onScreen() || (event.target.closest && event.target.closest("#ended"))) {
            // The panel's controls take their own keys, and none reaches the program.
            if (event.key === "Escape" && side.contains(event.target)) {
                event.preventDefault();
                screen.focus();
            } else if (event.key === "Tab" && side.contains(event.target)) {
                aroundThePanel(event);
            }
            return;
        }
        if (event.key === "Tab") {
            return; // to the panel, as everywhere on the web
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

    // A tap brings up a phone's keyboard: its keys arrive as the hidden
    // field's input, most of them without a key of their own.
    let touched = false;
    screen.addEventListener("pointerdown", (event) => {
        touched = event.pointerType === "touch" || event.pointerType === "pen";
    });
    screen.addEventListener("click", () => {
        if (touched) {
            typing.focus();
        } else if (!window.getSelection().toString()) {
            screen.focus();
        }
    });
    typing.addEventListener("focus", () => screen.classList.add("typing"));
    typing.addEventListener("blur", () => screen.classList.remove("typing"));
    function typeText(text) {
        for (const character of text || "") {
            typed(character === "\n" ? named.Enter : character.codePointAt(0));
        }
    }
    typing.addEventListener("input", (event) => {
        if (!ended && !event.isComposing) {
            if (event.inputType === "deleteContentBackward") {
                typed(named.Backspace);
            } else if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") {
                typed(named.Enter);
            } else if (event.inputType && event.inputType.startsWith("insert")) {
                typeText(event.data);
            }
        }
        typing.value = "";
    });
    typing.addEventListener("compositionend", (event) => {
        if (!ended) {
            typeText(event.data);
        }
        typing.value = "";
    });

    // --- Leaving, and the browser's own Print ---------------------------

    let unsaved = false;
    window.addEventListener("beforeunload", (event) => {
        if (unsaved && !ended) {
            event.preventDefault();
            event.returnValue = "";
        }
    });
    window.addEventListener("beforeprint", () => {
        document.getElementById("sheet").textContent = orvexFiles.textToPrint(shownText);
    });

    // --- The program ------------------------------------------------------

    const page = {
        firstShown: null,
        store: orvexFiles.programFiles,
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
        unsavedWork: (flag) => {
            unsaved = flag;
        },
        attach(program) {
            layout = program.layout;
            orvexFiles.setTypable(program.typable);
            place();
        },
        programEnded(failure) {
            ended = true;
            cursor = null;
            placeCursor();
            const notice = document.getElementById("ended");
            if (failure) {
                notice.firstChild.textContent = "The program could not start: " + failure + ". ";
            }
            notice.hidden = false;
        },
    };

    document.getElementById("again").addEventListener("click", () => location.reload());
    const storeOpened = orvexStore.open().then((failure) => {
        if (failure) {
            orvexFiles.tell("Files cannot be kept: " + failure);
        }
        return orvexFiles.show();
    });
    screen.focus();
    if (navigator.serviceWorker && location.protocol !== "file:") {
        navigator.serviceWorker.register("orvex-worker.js").catch(() => {});
    }

    return {
        orvexPage: page,
        onRuntimeInitialized() {
            storeOpened.then(() => Module.callMain([]));
        },
    };
})();
