// Keeps the game's files for offline play: installed with the page, served cache first, and
// replaced as a whole when a new build changes the version below (written by the build).
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "unbroken-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("unbroken-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // Files outside the installed list (a language's fonts) join the cache when first fetched,
  // so a player who has used them keeps them offline.
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
        if (response.ok && new URL(request.url).pathname.includes("/fonts/")) cache.put(request, response.clone());
        return response;
      }))));
});
