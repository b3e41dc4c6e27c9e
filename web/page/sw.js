// The page's service worker: it keeps the page's files, so that after one
// visit the page opens and draws without the network, and serves them from
// there. scripts/web-worker.sh puts in front of this the site's version and
// every file the worker may keep with its SHA-256 (siteVersion, siteFiles),
// and which of them wait until a visit fetched them (lateGroups: the program
// with the precise model and the stars' motions, used together; each data
// file that an option asks for). A file is kept only when
// its bytes are the ones the list names, so that one version's files are
// never mixed with another's.
//
// A new version of the site is a new sw.js: the browser installs it on the
// next visit with the network, while that visit goes on with the files it
// started with. The new worker takes over when that page has all it needs and
// says so (page/page-offline.js), so that no page mixes two versions' files, and
// the old version's files are dropped; the visit after has the new version.

// Each version's files in a cache of their own. A page that no worker served
// leaves what it fetched in one more, nocta-hand-over (page/page-offline.js),
// which the worker reads as it reads an older version's.
const cacheName = `nocta-${siteVersion}`;
const cachePrefix = 'nocta-';
const scope = new URL(self.registration.scope);

// The name in siteFiles of a request's address, or null for any other address.
function fileOf(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.hasOwn(siteFiles, name) ? name : null;
}

const addressOf = (name) => new URL(name, scope).href;
const lateFiles = lateGroups.flat();

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A response to keep for the file: the bytes of response when they are this
// version's, else null.
async function verified(name, response) {
  if (response === undefined || response === null || !response.ok) return null;
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== siteFiles[name]) return null;
  return new Response(bytes, { headers: { 'Content-Type': response.headers.get('Content-Type') ?? '' } });
}

// This version's bytes of the file, from what is kept already (the page's
// hand-over, an older version) or else from the network; null when none has them.
async function findFile(name, sources) {
  for (const cache of sources) {
    const found = await verified(name, await cache.match(addressOf(name)));
    if (found !== null) return found;
  }
  try {
    return await verified(name, await fetch(addressOf(name), { cache: 'no-cache' }));
  } catch (error) {
    return null;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith(cachePrefix) && name !== cacheName);
    const older = await Promise.all(names.map((name) => caches.open(name)));
    // Every file a visit with the defaults needs, and each group of the later
    // ones that a visit fetched any of already.
    const wanted = Object.keys(siteFiles).filter((name) => !lateFiles.includes(name));
    for (const group of lateGroups) {
      let fetched = false;
      for (const name of group) {
        for (const cache of older) fetched = fetched || (await cache.match(addressOf(name))) !== undefined;
      }
      if (fetched) wanted.push(...group);
    }
    const cache = await caches.open(cacheName);
    for (const name of wanted) {
      if ((await cache.match(addressOf(name))) !== undefined) continue;
      const found = await findFile(name, older);
      // Without all of them the old version stays, and the next visit tries again.
      if (found === null && !lateFiles.includes(name)) throw new Error(`sw.js: ${name} could not be had as this version has it`);
      if (found !== null) await cache.put(addressOf(name), found);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept file, or the network's answer, kept (after it is given) when it is
// this version's file.
async function serve(event, name) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(addressOf(name));
  if (kept !== undefined) return kept;
  const response = await fetch(event.request);
  const copy = response.clone();
  event.waitUntil(verified(name, copy).then((checked) => checked !== null && cache.put(addressOf(name), checked)));
  return response;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(new URL(event.request.url));
  if (name !== null) event.respondWith(serve(event, name));
});
