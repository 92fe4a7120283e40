"use strict";
// What the page keeps beside the screen: the character files in the
// browser's storage, and the printed sheets (orvex-page.js hands both to the
// program).
const orvexFiles = (function () {
    const screen = document.getElementById("screen");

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

    return { store, sheets, printSheet };
})();
