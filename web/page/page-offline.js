// The page without the network: the service worker's hand-over (part of
// the page, see page-state.js).

(() => {
  // The service worker (sw.js) keeps the page's files, so that after one visit
  // the page opens and draws without the network. It is registered once the
  // chart is ready (its first question or map), so that its own fetches come
  // after what the chart needs. A page that no worker served hands it the
  // files it fetched itself (the program's code and the data), which the
  // worker takes when they are the ones its list names instead of fetching
  // them again.
  const handOverCache = 'nocta-hand-over';  // read by sw.js as an older version's files
  const offline = {
    kept: new Map(),  // name: [the promised bytes, their content type]
    started: false,
    served: 'serviceWorker' in navigator && navigator.serviceWorker.controller !== null,
    // The promised bytes of a file the chart needs, kept for the worker when none served the page.
    keep(name, bytes, type) {
      if (!this.served) this.kept.set(name, [bytes, type]);
      return bytes;
    },
    async start() {
      if (this.started) return;
      this.started = true;
      // The app's manifest and icon, linked only now: the browser fetches and
      // reads them at once, which would delay the first map.
      const icon = document.querySelector('link[rel=icon]');
      Object.assign(icon, { href: 'icon.svg', type: 'image/svg+xml' });
      const manifest = document.createElement('link');
      Object.assign(manifest, { rel: 'manifest', href: 'manifest.webmanifest' });
      document.head.append(manifest);
      if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
      try {
        if (!this.served && (await navigator.serviceWorker.getRegistration()) === undefined) {
          const cache = await caches.open(handOverCache);
          for (const [name, [bytes, type]] of this.kept) {
            await cache.put(new URL(name, location.href), new Response(await bytes, { headers: { 'Content-Type': type } }));
          }
        }
        this.kept.clear();
        const registration = await navigator.serviceWorker.register('sw.js');
        // A new version's worker waits, once installed, until a page has all
        // its files, as this one now has.
        const takeOver = (worker) => {
          if (worker === null) return;
          if (worker.state === 'installed') worker.postMessage('take over');
          else worker.addEventListener('statechange', () => { if (worker.state === 'installed') worker.postMessage('take over'); });
        };
        takeOver(registration.waiting);
        takeOver(registration.installing);
        registration.addEventListener('updatefound', () => takeOver(registration.installing));
      } catch (error) {
        // Without a worker the page goes on as before, from the network.
      }
    },
  };

  Object.assign(NoctaParts, { offline });
})();
