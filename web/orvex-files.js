"use strict";
// The side panel: the character files in the browser's storage
// (orvex-store.js) with their uploads and downloads, the printed sheets, and
// what the page says about keeping them.
const orvexFiles = (function () {
    const screen = document.getElementById("screen");
    const fileList = document.getElementById("files");
    const sheetList = document.getElementById("sheets");
    const note = document.getElementById("storage-note");
    let typable = () => true; // the program's own rule, once it runs

    function tell(text) {
        note.textContent = text;
        note.hidden = false;
    }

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

    // `buttons` are [label, read] pairs: read() gives the bytes and the name to download.
    function listItem(name, detail, buttons) {
        const item = document.createElement("li");
        const label = document.createElement("span");
        label.textContent = name;
        label.title = name;
        const size = document.createElement("small");
        size.textContent = detail;
        item.append(label, size);
        for (const [text, read] of buttons) {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = text;
            button.setAttribute("aria-label", text + " " + name);
            button.addEventListener("click", async () => {
                const [fileName, bytes] = await read();
                if (bytes) {
                    download(fileName, bytes);
                } else {
                    tell(name + " is no longer kept: another tab of this page removed it.");
                }
            });
            item.append(button);
        }
        return item;
    }

    async function showFiles() {
        const entries = await orvexStore.files.entries().catch(() => []);
        fileList.replaceChildren(...entries.map(([name, bytes]) =>
            listItem(name, bytes.length + " B", [["Download", async () => [name, await orvexStore.files.read(name)]]])));
        document.getElementById("no-files").hidden = entries.length > 0;
        document.getElementById("download-all").disabled = entries.length === 0;
    }

    // Sheets are kept as "sheet-NAME-N.txt", their exact bytes, with "sheet-NAME-N.utf8.txt" beside.
    const utf8Ending = ".utf8.txt";

    async function showSheets() {
        const names = (await orvexStore.sheets.names()).filter((name) => !name.endsWith(utf8Ending));
        sheetList.replaceChildren(...names.map((name) => {
            const utf8Name = name.replace(/\.txt$/, utf8Ending);
            return listItem(name, "", [
                ["CP437", async () => [name, await orvexStore.sheets.read(name)]],
                ["UTF-8", async () => [utf8Name, await orvexStore.sheets.read(utf8Name)]],
            ]);
        }));
        document.getElementById("no-sheets").hidden = names.length > 0;
    }

    // --- A folder on disk, where the browser offers one ---------------------

    const folderButton = document.getElementById("choose-folder");
    const folderNote = document.getElementById("folder-note");
    let folderToReopen = "";

    function showFolder() {
        const name = orvexStore.folderName();
        folderNote.hidden = !name;
        folderNote.textContent = name ? "Kept in the folder \u201c" + name + "\u201d on this computer." : "";
        folderButton.hidden = !orvexFolder.available() || Boolean(name);
        folderButton.textContent = folderToReopen ? "Reopen the folder \u201c" + folderToReopen + "\u201d" : "Keep in a folder\u2026";
    }

    async function adoptFolder(ask) {
        folderToReopen = await orvexStore.adoptSavedFolder(ask);
        showFolder();
    }

    folderButton.addEventListener("click", async () => {
        if (folderToReopen) {
            await adoptFolder(true);
            return;
        }
        let directory;
        try {
            directory = await orvexFolder.choose();
        } catch {
            return; // the player closed the picker
        }
        // The files kept so far go along, where the folder has none of that name.
        const into = orvexFolder.filesOf(directory, () => {});
        const there = new Set(await into.names());
        for (const [name, bytes] of await orvexStore.browserFiles.entries()) {
            if (!there.has(name)) {
                const failure = await into.write(name, bytes);
                if (failure) {
                    tell("Cannot copy " + name + " into the folder: " + failure);
                    return;
                }
            }
        }
        const failure = await orvexStore.keepInFolder(directory);
        if (failure) {
            tell("Cannot keep the folder: " + failure);
        }
        showFolder();
    });

    orvexStore.onChange((what) => {
        if (what === "sheets") {
            showSheets();
        } else if (what === "folder") {
            adoptFolder(false);
        } else {
            showFiles();
        }
    });

    // --- Keeping the files ------------------------------------------------

    let persistenceAsked = false;

    // At the first save the page asks the browser not to clear its storage under pressure.
    async function askToKeep() {
        if (persistenceAsked || !navigator.storage || !navigator.storage.persist) {
            return;
        }
        persistenceAsked = true;
        const kept = (await navigator.storage.persisted()) || (await navigator.storage.persist());
        if (!kept) {
            tell("The browser may clear these files when it runs short of space: " +
                 "keep a copy with \u201cDownload all\u201d.");
        }
    }

    // The program's way to the files: every save also asks for lasting storage.
    // A folder that can no longer be read lists nothing and holds no file.
    const programFiles = {
        names: () => orvexStore.files.names().catch(() => []),
        read: (name) => orvexStore.files.read(name).catch(() => null),
        async write(name, bytes) {
            const failure = await orvexStore.files.write(name, bytes);
            if (!failure) {
                askToKeep();
            }
            return failure;
        },
        erase: (name) => orvexStore.files.erase(name),
        eraseVersion: (name, bytes) => orvexStore.files.eraseVersion(name, bytes),
    };

    document.getElementById("download-all").addEventListener("click", async () => {
        const entries = await orvexStore.files.entries();
        if (entries.length === 0) {
            return;
        }
        const archive = fflate.zipSync(Object.fromEntries(entries), { level: 6 });
        download("orvex-characters.zip", archive);
    });

    // --- Uploads ----------------------------------------------------------

    document.getElementById("upload").addEventListener("change", async (event) => {
        const input = event.target;
        const refused = [];
        for (const file of input.files) {
            if (!typable(file.name)) {
                refused.push(file.name);
                continue;
            }
            if ((await orvexStore.files.read(file.name)) &&
                !window.confirm("Replace the kept file \u201c" + file.name + "\u201d with the one uploaded?")) {
                continue;
            }
            const failure = await orvexStore.files.write(file.name, new Uint8Array(await file.arrayBuffer()));
            if (failure) {
                tell("Cannot keep " + file.name + ": " + failure);
            }
        }
        if (refused.length > 0) {
            tell("Not kept: " + refused.join(", ") + ". The program can open only names it can type: " +
                 "letters of code page 437 (such as \u00e9 or \u00f1), and no folder.");
        }
        input.value = "";
    });

    // --- The printer ------------------------------------------------------

    const printed = document.getElementById("sheet");
    let lastSheet = null; // the text of the sheet just printed, until the next key

    async function printSheet(bytes, text, characterName) {
        const plain = text.replace(/\r\n/g, "\n");
        lastSheet = plain;
        printed.textContent = plain;
        // After the program has gone on to its next screen: the dialog holds the page until it closes.
        setTimeout(() => window.print(), 0);
        const base = "sheet-" + (characterName.trim().replace(/[\u0000-\u001f/\\:*?"<>|]+/g, "_") || "unnamed");
        const numbers = (await orvexStore.sheets.names())
            .map((name) => name.match(/^(.*)-(\d+)\.txt$/))
            .filter((found) => found && found[1] === base)
            .map((found) => Number(found[2]));
        const name = base + "-" + (Math.max(0, ...numbers) + 1) + ".txt";
        const failure = (await orvexStore.sheets.write(name, bytes)) ||
                        (await orvexStore.sheets.write(name.replace(/\.txt$/, utf8Ending),
                                                       new TextEncoder().encode(text)));
        if (failure) {
            tell("Cannot keep the printed sheet: " + failure);
        }
    }

    return {
        programFiles,
        printSheet,
        show: () => adoptFolder(false).then(() => Promise.all([showFiles(), showSheets()])),
        tell,
        setTypable: (rule) => {
            typable = rule;
        },
        // What the browser's own Print gives: the sheet just printed, else the screen's text.
        textToPrint: (screenText) => lastSheet ?? screenText,
        keyTyped: () => {
            lastSheet = null;
        },
        screen,
    };
})();
