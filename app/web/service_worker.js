// The page's files kept for playing without a network. The build writes the
// version, a digest of every file below, into this file, so a new build is a
// new worker: the browser fetches it on the next visit, it fills a cache of
// its own and, once it takes over, removes the old one. The page in use keeps
// the files it loaded; the next start uses the new ones.
const version = '@QV_PAGE_VERSION@';
const cacheName = 'quorvel-' + version;
const files = ['./', 'index.html', 'quorvel.js', 'quorvel.wasm', 'quorvel.data', 'quorvel.webmanifest',
               'icon.svg', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('quorvel-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the page itself whatever its query:
// ?level=3 is the same page); everything else, scripts a test serves beside
// the page among them, from the network as without the worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  const page = request.mode === 'navigate' || name === '' || name === 'index.html';
  if (!page && !files.includes(name)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(page ? 'index.html' : name))
    .then((cached) => cached || fetch(request)));
});
