"use strict";
// A real folder on the player's disk for the character files, where the
// browser offers one (the File System Access API): the same operations as
// the browser's storage (orvex-store.js), on the folder's files. Each write
// goes to a copy that replaces the file only once it is whole.
const orvexFolder = (function () {
    function reasonOf(error) {
        const message = String((error && error.message) || error).replace(/\.$/, "");
        return message.charAt(0).toLowerCase() + message.slice(1);
    }

    const missing = (error) => error && (error.name === "NotFoundError" || error.name === "TypeMismatchError");

    function sameBytes(a, b) {
        return a !== null && a.length === b.length && a.every((byte, i) => byte === b[i]);
    }

    // The files of `directory`, with what each change announces.
    function filesOf(directory, announce) {
        const folder = {
            name: directory.name,
            async names() {
                const names = [];
                for await (const [name, handle] of directory.entries()) {
                    if (handle.kind === "file") {
                        names.push(name);
                    }
                }
                return names.sort();
            },
            async entries() {
                const entries = [];
                for (const name of await folder.names()) {
                    const bytes = await folder.read(name);
                    if (bytes) {
                        entries.push([name, bytes]);
                    }
                }
                return entries;
            },
            async read(name) {
                try {
                    const file = await (await directory.getFileHandle(name)).getFile();
                    return new Uint8Array(await file.arrayBuffer());
                } catch (error) {
                    if (missing(error)) {
                        return null;
                    }
                    throw error;
                }
            },
            async write(name, bytes) {
                try {
                    const writable = await (await directory.getFileHandle(name, { create: true })).createWritable();
                    await writable.write(bytes);
                    await writable.close();
                } catch (error) {
                    return reasonOf(error);
                }
                announce();
                return "";
            },
            async erase(name) {
                try {
                    await directory.removeEntry(name);
                } catch (error) {
                    return missing(error) ? "no such file" : reasonOf(error);
                }
                announce();
                return "";
            },
            async eraseVersion(name, bytes) {
                let stored;
                try {
                    stored = await folder.read(name);
                } catch (error) {
                    return [reasonOf(error), false];
                }
                if (!sameBytes(stored, bytes)) {
                    return ["", false];
                }
                const failure = await folder.erase(name);
                return [failure, !failure];
            },
        };
        return folder;
    }

    // Whether the page may still read and write `directory` (asked again after a reload).
    async function allowed(directory, ask) {
        const mode = { mode: "readwrite" };
        if (!directory.queryPermission) {
            return true;
        }
        if ((await directory.queryPermission(mode)) === "granted") {
            return true;
        }
        return ask && (await directory.requestPermission(mode)) === "granted";
    }

    return {
        available: () => typeof window.showDirectoryPicker === "function",
        choose: () => window.showDirectoryPicker({ id: "orvexvga", mode: "readwrite" }),
        filesOf,
        allowed,
    };
})();
