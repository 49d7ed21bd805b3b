// Keeps the web app working offline: every file the app is made of, in a
// cache named after their content, so that one version is always whole.
// The build writes the version and the files in (web/service-worker.cmake).
//
// A new version installs beside the running one and waits. It takes over
// only when the page asks it to, which the page does at load, before the
// program starts, and only when that page is the app's only window: a
// program already running (in a lesson, perhaps) is never swapped or
// reloaded, and no other window can be left halfway through loading one
// version's files from the other's cache. Otherwise it takes over, as the
// browser does, once every window of the old one has closed.
'use strict';

const VERSION = '@ZORVELA_APP_VERSION@';
const FILES = @ZORVELA_APP_FILES@;

// Named after the scope too, so that two copies of the app under different
// paths of one host keep their own caches.
const CACHE_PREFIX = 'zorvela ' + self.registration.scope + ' ';
const CACHE = CACHE_PREFIX + VERSION;
const INDEX = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Checked with the server, past the HTTP cache's lifetimes, so that the
  // files are those of this version (a copy the page has just fetched is
  // confirmed, not sent again); one that fails to arrive fails the install,
  // and the old version stays.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(
    FILES.map((name) => new Request(new URL(name, self.registration.scope), { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data !== 'zorvela-take-over' || !event.source) return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
    const alone = windows.length === 1 && windows[0].id === event.source.id;
    if (alone) self.skipWaiting();
    event.source.postMessage(alone ? 'zorvela-taking-over' : 'zorvela-staying');
  }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(fromCache(request));
});

async function fromCache(request) {
  // The app's address itself, with or without a query, is its page.
  const url = new URL(request.url);
  const page = request.mode === 'navigate' && (url.origin + url.pathname === self.registration.scope);
  const kept = await caches.match(page ? INDEX : request, { cacheName: CACHE, ignoreSearch: request.mode === 'navigate' });
  return kept || fetch(request);
}
