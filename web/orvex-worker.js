"use strict";
// Keeps the page's own files, so that it starts with no network. The build
// writes the version, a digest of those files, into the cache's name: a page
// that changed brings a new worker, which fetches them again and drops the old ones.
const version = "@ORVEX_PAGE_VERSION@";
const cacheName = "orvexvga-" + version;
const files = ["./", @ORVEX_PAGE_FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("orvexvga-") && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(request, { ignoreSearch: true }))
        .then((kept) => kept || fetch(request)));
});
