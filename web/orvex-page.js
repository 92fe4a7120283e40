"use strict";
// The page around the program (orvexvga.js and .wasm): the canvas it draws
// on, the keys, the speaker's tones, the clock, the files it keeps in the
// browser's storage and the sheets it prints. The program reaches all of it
// through Module.orvexPage (src/platform/browser/page/ScriptPage.cpp).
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
        startSound();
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
    window.addEventListener("pointerdown", startSound);

    // --- Sound ------------------------------------------------------------

    // Browsers let a page sound only after the player has done something.
    let audio = null;
    let volume = null;
    let chain = null; // the oscillator of tones that follow each other without a gap
    const oscillators = new Set(); // every one started and not yet ended
    let chainEnd = -1;
    let offset = 0; // the audio clock minus the page's clock, for the chain

    function startSound() {
        if (audio === null && window.AudioContext) {
            audio = new AudioContext();
            volume = audio.createGain();
            volume.gain.value = 0.08;
            volume.connect(audio.destination);
        }
        if (audio && audio.state === "suspended") {
            audio.resume();
        }
    }

    function startTone(frequency, start, duration) {
        if (!audio || audio.state !== "running") {
            return;
        }
        if (start !== chainEnd || !chain) {
            // A little ahead of the audio clock, so that the first tone is not cut.
            offset = audio.currentTime + 0.03 - performance.now() / 1000;
            const oscillator = audio.createOscillator();
            oscillator.type = "square";
            const gate = audio.createGain();
            oscillator.connect(gate).connect(volume);
            oscillator.start(Math.max(audio.currentTime, start + offset));
            oscillators.add(oscillator);
            oscillator.onended = () => oscillators.delete(oscillator);
            chain = { oscillator, gate };
        }
        chainEnd = start + duration;
        const begin = Math.max(audio.currentTime, start + offset);
        const sounding = frequency > 0;
        if (sounding) {
            chain.oscillator.frequency.setValueAtTime(Math.min(frequency, audio.sampleRate / 2), begin);
        }
        chain.gate.gain.setValueAtTime(sounding ? 1 : 0, begin);
        chain.oscillator.stop(Math.max(begin, chainEnd + offset));
    }

    // The run is ending: what sounds stops, and what was to come never sounds.
    function silenceTones() {
        for (const oscillator of oscillators) {
            oscillator.onended = null;
            oscillator.stop();
            oscillator.disconnect();
        }
        oscillators.clear();
        chain = null;
        chainEnd = -1;
    }

    // --- Files ------------------------------------------------------------

    const fileList = document.getElementById("files");
    const storageNote = document.getElementById("storage-note");

    function download(name, bytes) {
        const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const link = document.createElement("a");
        link.href = url;
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
    }

    function listItem(name, detail, onDownload) {
        const item = document.createElement("li");
        const label = document.createElement("span");
        label.textContent = name;
        label.title = name;
        const size = document.createElement("small");
        size.textContent = detail;
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = "Download";
        button.addEventListener("click", () => {
            onDownload();
            screen.focus();
        });
        item.append(label, size, button);
        return item;
    }

    // A failure of the browser's storage in the words of the program's error
    // screen: lower case, no full stop.
    function reasonOf(error, otherwise) {
        if (error && error.name === "QuotaExceededError") {
            return "the browser's storage is full";
        }
        const message = String((error && error.message) || otherwise).replace(/\.$/, "");
        return message.charAt(0).toLowerCase() + message.slice(1);
    }

    // One folder of files for each folder the page is served from.
    const store = {
        files: new Map(),
        database: null,
        failure: "",

        open() {
            return new Promise((resolve) => {
                let request;
                try {
                    request = indexedDB.open("orvexvga " + location.pathname.replace(/[^/]*$/, ""), 1);
                } catch (error) {
                    this.unavailable(error);
                    resolve();
                    return;
                }
                request.onupgradeneeded = () => request.result.createObjectStore("files");
                request.onerror = () => {
                    this.unavailable(request.error);
                    resolve();
                };
                request.onsuccess = () => {
                    this.database = request.result;
                    const reading = this.database.transaction("files").objectStore("files").openCursor();
                    reading.onsuccess = () => {
                        const found = reading.result;
                        if (found) {
                            this.files.set(String(found.key), new Uint8Array(found.value));
                            found.continue();
                        } else {
                            this.refresh();
                            resolve();
                        }
                    };
                    reading.onerror = () => {
                        this.unavailable(reading.error);
                        resolve();
                    };
                };
            });
        },

        unavailable(error) {
            this.database = null;
            this.failure = reasonOf(error, "the browser keeps no files for this page");
            storageNote.textContent = "Files cannot be kept: " + this.failure;
            storageNote.hidden = false;
        },

        names() {
            return [...this.files.keys()].sort();
        },

        read(name) {
            return this.files.get(name) || null;
        },

        // Each gives back "" once the browser's storage holds the change, or what went wrong.
        change(name, apply, record) {
            if (!this.database) {
                return Promise.resolve(this.failure);
            }
            return new Promise((resolve) => {
                let transaction;
                try {
                    transaction = this.database.transaction("files", "readwrite");
                    apply(transaction.objectStore("files"));
                } catch (error) {
                    resolve(reasonOf(error, String(error)));
                    return;
                }
                transaction.oncomplete = () => {
                    record();
                    this.refresh();
                    resolve("");
                };
                transaction.onabort = () => resolve(reasonOf(transaction.error, "the browser's storage refused it"));
            });
        },

        write(name, bytes) {
            return this.change(name, (files) => files.put(bytes, name), () => this.files.set(name, bytes));
        },

        erase(name) {
            return this.change(name, (files) => files.delete(name), () => this.files.delete(name));
        },

        refresh() {
            const names = this.names();
            fileList.replaceChildren(...names.map((name) => {
                const bytes = this.files.get(name);
                return listItem(name, bytes.length + " B", () => download(name, this.files.get(name)));
            }));
            document.getElementById("no-files").hidden = names.length > 0;
        },
    };

    document.getElementById("upload").addEventListener("change", async (event) => {
        const input = event.target;
        for (const file of input.files) {
            if (/[\u0000-\u001f\u007f/]/.test(file.name)) {
                continue; // no name that the program could be given
            }
            const failure = await store.write(file.name, new Uint8Array(await file.arrayBuffer()));
            if (failure) {
                storageNote.textContent = "Cannot keep " + file.name + ": " + failure;
                storageNote.hidden = false;
            }
        }
        input.value = "";
        screen.focus();
    });

    // --- The printer ------------------------------------------------------

    const sheets = [];
    const sheetList = document.getElementById("sheets");
    const printed = document.getElementById("sheet");

    function printSheet(bytes, text) {
        sheets.push(bytes);
        const number = sheets.length;
        const name = "sheet-" + number + ".txt";
        sheetList.append(listItem("Sheet " + number, new Date().toLocaleTimeString(), () => download(name, bytes)));
        document.getElementById("no-sheets").hidden = true;
        printed.textContent = text.replace(/\r\n/g, "\n");
        // After the program has gone on to its next screen: the dialog holds the page until it closes.
        setTimeout(() => window.print(), 0);
    }

    // --- The program ------------------------------------------------------

    const page = {
        firstShown: null,
        store,
        sheets,
        show,
        takeKey: () => (keys.length > 0 ? keys.shift() : -1),
        waitForKey: () => keyOrTime(),
        sleepUntil: (time) => keyOrTime(time),
        now: () => performance.now() / 1000,
        timeOfDay() {
            const date = new Date();
            return [date.getHours(), date.getMinutes(), date.getSeconds(), Math.floor(date.getMilliseconds() / 10)];
        },
        startTone,
        silenceTones,
        printSheet,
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
    const storeOpened = store.open();
    screen.focus();

    return {
        orvexPage: page,
        onRuntimeInitialized() {
            storeOpened.then(() => Module.callMain([]));
        },
    };
})();
