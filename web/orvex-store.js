"use strict";
// The browser's storage of the page: the character files of its folder and
// the sheets it printed, in IndexedDB. Every read, list and delete asks the
// database itself, so that all tabs of the page see one set of files; a tab
// that changes it tells the others on a BroadcastChannel.
const orvexStore = (function () {
    const folder = location.pathname.replace(/[^/]*$/, "");
    const channel = window.BroadcastChannel ? new BroadcastChannel("orvexvga " + folder) : null;
    const listeners = [];
    let database = null;
    let failure = "";

    // A failure of the browser's storage in the words of the program's error
    // screen: lower case, no full stop.
    function reasonOf(error, otherwise) {
        if (error && error.name === "QuotaExceededError") {
            return "the browser's storage is full";
        }
        const message = String((error && error.message) || otherwise).replace(/\.$/, "");
        return message.charAt(0).toLowerCase() + message.slice(1);
    }

    function changed(what) {
        for (const listener of listeners) {
            listener(what);
        }
    }

    if (channel) {
        channel.onmessage = (event) => changed(event.data);
    }

    function open() {
        return new Promise((resolve) => {
            let request;
            try {
                request = indexedDB.open("orvexvga " + folder, 3);
            } catch (error) {
                failure = reasonOf(error, "the browser keeps no files for this page");
                resolve(failure);
                return;
            }
            request.onupgradeneeded = () => {
                for (const name of ["files", "sheets", "settings"]) {
                    if (!request.result.objectStoreNames.contains(name)) {
                        request.result.createObjectStore(name);
                    }
                }
            };
            request.onerror = () => {
                failure = reasonOf(request.error, "the browser keeps no files for this page");
                resolve(failure);
            };
            request.onsuccess = () => {
                database = request.result;
                // Another tab of a newer page wants to change the database's shape.
                database.onversionchange = () => database.close();
                resolve("");
            };
        });
    }

    // Runs `work` on the named object store in one transaction; resolves with
    // [failure, result]: failure is "" once the transaction has completed.
    function transact(storeName, mode, work) {
        if (!database) {
            return Promise.resolve([failure || "the browser keeps no files for this page", null]);
        }
        return new Promise((resolve) => {
            let result = null;
            let transaction;
            try {
                transaction = database.transaction(storeName, mode);
                work(transaction.objectStore(storeName), (value) => {
                    result = value;
                });
            } catch (error) {
                resolve([reasonOf(error, String(error)), null]);
                return;
            }
            transaction.oncomplete = () => resolve(["", result]);
            transaction.onabort = () => resolve([reasonOf(transaction.error, "the browser's storage refused it"), null]);
        });
    }

    function request(storeName, mode, ask) {
        return transact(storeName, mode, (objects, keep) => {
            ask(objects).onsuccess = (event) => keep(event.target.result);
        });
    }

    function sameBytes(a, b) {
        if (!a || a.length !== b.length) {
            return false;
        }
        for (let i = 0; i < a.length; ++i) {
            if (a[i] !== b[i]) {
                return false;
            }
        }
        return true;
    }

    // A change made here: this tab's lists and every other tab's hear of it.
    function announce(what) {
        changed(what);
        if (channel) {
            channel.postMessage(what);
        }
    }

    function bytesOf(value) {
        return value === undefined || value === null ? null : new Uint8Array(value);
    }

    // One of the two folders of the store, "files" or "sheets".
    function folderOf(storeName) {
        return {
            async names() {
                const [, keys] = await request(storeName, "readonly", (objects) => objects.getAllKeys());
                return (keys || []).map(String).sort();
            },
            // Every name with its bytes, in the order of the names.
            async entries() {
                const entries = [];
                await transact(storeName, "readonly", (objects) => {
                    const reading = objects.openCursor();
                    reading.onsuccess = () => {
                        const found = reading.result;
                        if (found) {
                            entries.push([String(found.key), new Uint8Array(found.value)]);
                            found.continue();
                        }
                    };
                });
                return entries;
            },
            async read(name) {
                const [, value] = await request(storeName, "readonly", (objects) => objects.get(name));
                return bytesOf(value);
            },
            // Each gives back "" once the storage holds the change, or what went wrong.
            async write(name, bytes) {
                const [failed] = await request(storeName, "readwrite", (objects) => objects.put(bytes, name));
                if (!failed) {
                    announce(storeName);
                }
                return failed;
            },
            async erase(name) {
                const [failed] = await request(storeName, "readwrite", (objects) => objects.delete(name));
                if (!failed) {
                    announce(storeName);
                }
                return failed;
            },
            // Deletes the file only while it still holds `bytes`: a version
            // that another tab wrote since they were read stays. Gives back
            // [failure, erased].
            async eraseVersion(name, bytes) {
                const [failed, erased] = await transact(storeName, "readwrite", (objects, keep) => {
                    keep(false);
                    objects.get(name).onsuccess = (event) => {
                        if (sameBytes(bytesOf(event.target.result), bytes)) {
                            objects.delete(name);
                            keep(true);
                        }
                    };
                });
                if (!failed && erased) {
                    announce(storeName);
                }
                return [failed, Boolean(erased)];
            },
        };
    }

    // The character files are in the browser's storage, or in a folder on
    // disk that the player chose (orvex-folder.js), for every tab alike.
    const browserFiles = folderOf("files");
    let files = browserFiles;
    let diskFolder = null;

    function useFolder(directory) {
        diskFolder = directory;
        files = directory ? orvexFolder.filesOf(directory, () => announce("files")) : browserFiles;
        changed("files");
    }

    // The folder chosen in this tab or another, once the page may use it; `ask` on a click only.
    async function adoptSavedFolder(ask) {
        const [, directory] = await request("settings", "readonly", (objects) => objects.get("folder"));
        if (directory && (await orvexFolder.allowed(directory, ask))) {
            useFolder(directory);
            return "";
        }
        return directory ? directory.name : "";
    }

    async function keepInFolder(directory) {
        const [failed] = await request("settings", "readwrite", (objects) => objects.put(directory, "folder"));
        if (!failed) {
            useFolder(directory);
            announce("folder");
        }
        return failed;
    }

    return {
        open,
        failure: () => failure,
        files: {
            names: () => files.names(),
            entries: () => files.entries(),
            read: (name) => files.read(name),
            write: (name, bytes) => files.write(name, bytes),
            erase: (name) => files.erase(name),
            eraseVersion: (name, bytes) => files.eraseVersion(name, bytes),
        },
        browserFiles,
        sheets: folderOf("sheets"),
        folderName: () => (diskFolder ? diskFolder.name : ""),
        keepInFolder,
        adoptSavedFolder,
        // `listener("files")` or `listener("sheets")` after each change, in this tab or another.
        onChange: (listener) => listeners.push(listener),
    };
})();
