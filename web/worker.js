// SPDX-License-Identifier: MIT
// The page's service worker: keeps the files of one build, so that the page, and
// a link into it, open without the network once seen. The build writes its
// content's hash into the cache's name, so a new build replaces the old cache.
const cacheName = "zelto-{{version}}";
const files = {{files}};

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(files))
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
