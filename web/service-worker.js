// Keeps the game playable offline and quick to start: the first load puts
// every file of the page into a cache named after this build, and later
// loads are answered from it, with or without a network. The build writes
// this build's version and files in place of the two markers below, so a new
// build is a new worker with a new cache: it fills its cache beside the old
// one, takes over when the page next starts (the page asks it to before the
// game's files load, so one start never mixes two builds), and then deletes
// the caches of older builds.
const VERSION = '@ROLLCRUSH_WEB_VERSION@';
const FILES = [@ROLLCRUSH_WEB_FILES@];
const CACHE = `rollcrush-${VERSION}`;

self.addEventListener('install', (event) => {
  // The browser's own copies answer when the server says they are unchanged.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rollcrush-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting worker to take over before it loads the game.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A link's query (?seed=3, ?fbclid=...) is read by the page, not the server: one page answers them all.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
