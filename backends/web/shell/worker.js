// Keeps the game for offline play. Every build stamps this file with its own version, so a new
// build is a new worker: it fetches the whole game into a cache of its own while the old version
// still plays, then takes over and drops the old cache; the next load plays the new version.
var VERSION = "@VERSION@";
var CACHE = "pobbin-" + VERSION;
var FILES = [
@FILE_LIST@];

self.addEventListener("install", function (event) {
  // A page already playing has every file it needs in memory: the new version need not wait for it.
  self.skipWaiting();
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's HTTP cache, so the new version never keeps an old file.
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: "reload" }); }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf("pobbin-") === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page is one page whatever its address says (?stage=, ?seed=): its copy is index.html.
  var key = request.mode === "navigate" ? "index.html" : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: request.mode === "navigate" }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
