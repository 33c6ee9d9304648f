// SPDX-License-Identifier: MIT
// The page's service worker: keeps the files of one build, so that the page, and
// a link into it, open without the network once seen. The build writes its
// content's hash into the cache's name, so a new build replaces the old cache.
// The page is fetched past the HTTP cache: a host that sends no Cache-Control
// lets the browser keep the old page for hours, which names files the new
// build no longer has. The other files are named by their content, so any copy
// of them is the right one.
const cacheName = "zelto-{{version}}";
const files = {{files}};

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: file === "./" ? "no-cache" : "default" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("zelto-") && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Any address of the page, whatever its query, is the one page.
self.addEventListener("fetch", (event) => {
  const { request } = event;
  if (request.method !== "GET") return;
  const scope = new URL(self.registration.scope).pathname;
  const page = request.mode === "navigate" && [scope, `${scope}index.html`].includes(new URL(request.url).pathname);
  event.respondWith(
    caches.open(cacheName).then((cache) =>
      cache.match(page ? "./" : request, { ignoreSearch: page }).then((hit) => hit ?? fetch(request)),
    ),
  );
});
