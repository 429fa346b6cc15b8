// Keeps the game playable offline after the first visit: every file of the
// game is cached under the build's version, and served from there first.
'use strict';
var PREFIX = 'afterhours-';

self.addEventListener('install', function (event) {
  event.waitUntil(fetch('files.json', { cache: 'no-store' }).then(function (r) { return r.json(); }).then(function (list) {
    return caches.open(PREFIX + list.version).then(function (cache) { return cache.addAll(list.files); });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(fetch('files.json', { cache: 'no-store' }).then(function (r) { return r.json(); }).then(function (list) {
    return caches.keys().then(function (names) {
      return Promise.all(names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== PREFIX + list.version; })
        .map(function (n) { return caches.delete(n); }));
    });
  }).catch(function () {}).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
