// Keeps the page's own files, so that after one visit it opens with no
// network. make_site.py writes in the list of files, each with the hash of
// its bytes, and a hash of them all, which names the cache.
//
// A page keeps the worker it started with, and so its own version's files,
// for as long as it is open: a new version installs beside the old one and
// waits (no skipWaiting, no clients.claim), so that no page ever mixes two
// versions' files. It takes over once every page of the old version has
// closed, for the next start; only then are the old version's files removed.
const VERSION = '@VERSION@';
const FILES = '@FILES@'; // [path, 'sha256-...'] of every file of the site
const CACHE = `velmorandix-${VERSION}`;
const SHARE = '@SHARE@'; // the share target's address and field, the cache and page for a shared file

// Each file fetched past the browser's HTTP cache and checked against its
// hash, so that the cache holds this build's files or none: a host that is
// halfway through putting up another build fails the install, which the
// browser tries again later.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map(([path, integrity]) => new Request(path, { cache: 'no-cache', integrity })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE && name !== SHARE.cache) await caches.delete(name);
  })());
});

// A file shared to the installed app comes as a form posted to the share
// target: it is kept, with its name, until the page that the answer opens
// takes it (app.js); the page opens with no file where none came.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'POST' || new URL(request.url).href !== new URL(SHARE.action, self.location).href) return;
  event.respondWith((async () => {
    const file = (await request.formData()).getAll(SHARE.field).find((f) => f instanceof File);
    const cache = await caches.open(SHARE.cache);
    if (file) {
      await cache.put(SHARE.opened, new Response(file, {
        headers: { 'Content-Type': 'application/octet-stream', 'X-File-Name': encodeURIComponent(file.name) },
      }));
    }
    return Response.redirect(`./?${SHARE.opened}`, 303);
  })());
});

// The page's own files from the cache, the network only for anything else of
// its origin; the page asks for nothing from elsewhere.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(request, { ignoreSearch: true })) ?? fetch(request);
  })());
});
