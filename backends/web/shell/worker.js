// Keeps the game for offline play. Every build stamps this file with its own version, so a new
// build is a new worker: it fetches the whole game into a cache of its own while the old version
// still plays, then takes over and drops the old cache; the next load plays the new version.
var VERSION = "@VERSION@";
var CACHE = "pobbin-" + VERSION;
var FILES = [
@FILE_LIST@];
// Fetched by the page after the game has started, one at a time; each is kept as it comes.
var SONGS = [
@SONG_LIST@];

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
  // The game's page is one page whatever its query says (?stage=, ?seed=): its copy is index.html.
  // Any other address of the site is not the game's, and goes to the server as it would without us.
  var path = new URL(request.url).pathname, scope = new URL(self.registration.scope).pathname;
  var page = request.mode === "navigate";
  if (page && path !== scope && path !== scope + "index.html") return;
  var key = page ? "index.html" : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: page }).then(function (kept) {
      if (kept) return kept;
      var song = SONGS.indexOf(path.slice(scope.length)) >= 0;
      return fetch(request).then(function (response) {
        if (song && response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
