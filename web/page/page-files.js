// The data files, fetched for the chart (part of the page, see page-state.js).

(() => {
  const offline = NoctaParts.offline;

  // The catalogue and the names data, fetched from beside the page at once,
  // while the chart's code loads, and what the address's options read before
  // the first map: the stars' motions for the precise model, the figures, and
  // the constellations' boundaries for the list, which names the constellation
  // of each body, and for tonight's report. The others (the figures for F, the fainter stars, the
  // deep-sky objects, the Milky Way) come when the chart first opens them.
  const preciseBuild = typeof noctaPreciseBuild !== 'undefined';
  // The address names the option, in full or shortened.
  const asks = (option) => location.hash.slice(1).split('&')
    .some((parameter) => { const key = parameter.split('=')[0]; return key.length >= 2 && option.startsWith(key); });
  const dataFiles = ['NOCTA.DAT', 'CONSTELLATIONS.DAT'];
  if (preciseBuild) dataFiles.push('MOTIONS.DAT');
  if (asks('figures')) dataFiles.push('FIGURES.DAT');
  if (asks('list') || asks('tonight')) dataFiles.push('BOUNDARIES.DAT');
  // What index.html asked for already (page/index.html), taken once: a later fetch of the file asks again.
  const early = typeof noctaStart === 'object' && noctaStart !== null ? noctaStart : { take: () => null };
  const fetchFile = (name) => {
    const asked = early.take(name) ?? { response: fetch(name), bytes: null };
    return asked.response
      .then((response) => {
        if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
        return offline.keep(name, asked.bytes ?? response.arrayBuffer(), 'application/octet-stream');
      })
      .then((buffer) => { files.bytes.set(name, new Uint8Array(buffer)); })
      .catch((error) => { files.problems.set(name, error.message); });
  };
  const files = {
    bytes: new Map(),
    problems: new Map(),
    fetched: [],  // the names fetched on demand, in order
    // The file was fetched, or could not be had: no need to wait for it.
    known(name) { return this.bytes.has(name) || this.problems.has(name); },
    async fetchOnce(name) {
      if (this.known(name)) return;
      this.fetched.push(name);
      await fetchFile(name);
    },
    size(name) { return this.bytes.has(name) ? this.bytes.get(name).length : -1; },
    read(name, offset, target) {
      const bytes = this.bytes.get(name);
      const count = Math.max(0, Math.min(target.length, bytes.length - offset));
      target.set(bytes.subarray(offset, offset + count));
      return count;
    },
    problem(name) { return this.problems.get(name) ?? 'No such file or directory'; },
  };
  const filesLoaded = Promise.all(dataFiles.map(fetchFile));

  Object.assign(NoctaParts, { preciseBuild, early, files, filesLoaded });
})();
