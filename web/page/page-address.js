// The address: its parameters as the command line's options, each map's
// options written back into it, the history following the view, and the
// browser's position asked for (part of the page, see page-state.js).

(() => {
  const statusElement = NoctaParts.statusElement;
  const page = NoctaParts.page;
  const typed = NoctaParts.typed;
  const moveKinds = NoctaParts.moveKinds;

  // The address's parameters as the command line's options: center=Orion is
  // --center=Orion, a bare no-frame is --no-frame. A "+" is a space, as in a
  // form's address; the page writes its own as %2B.
  function addressArguments(hash) {
    const parameters = hash.replace(/^#/, '').split('&').filter((part) => part !== '');
    return parameters.map((part) => {
      const equals = part.indexOf('=');
      const decode = (text) => decodeURIComponent(text.replace(/\+/g, ' '));
      const name = decode(equals < 0 ? part : part.slice(0, equals)).replace(/^-+/, '');
      const value = equals < 0 ? null : decode(part.slice(equals + 1));
      // The chart takes its arguments as C strings, which a NUL would cut short.
      if (name.includes('\0') || (value !== null && value.includes('\0'))) {
        throw new Error(`the address's ${name.includes('\0') ? 'parameter' : name} holds %00 (a NUL character), which no option takes`);
      }
      return value === null ? `--${name}` : `--${name}=${value}`;
    });
  }

  const pad = (value, digits) => String(value).padStart(digits, '0');
  const daySeconds = 24 * 60 * 60;
  const defaultDayFraction = 0.75;
  // A value as the page writes it into the address, to be read back as it is:
  // what the address would read otherwise ("+", "&", "%", "#") escaped, the
  // "/" and ":" of dates and times kept.
  const addressValue = (text) => encodeURIComponent(text).replace(/%2F/g, '/').replace(/%3A/g, ':');
  // A number as the shortest decimal that reads back as the same double ("1e+300").
  const addressNumber = (value) => addressValue(Object.is(value, -0) ? '-0' : String(value));

  // The options that give this map, as the address's parameters. The first map
  // of an address keeps the address's own words (center=Jupiter stays), with
  // the date made explicit so that the link shows the same sky another day.
  // A map of the dialogue is given by the values the chart used: the date as
  // --date names the same day, else the dialogue's three numbers, and the
  // centre and width as they are, which the page reads back as the dialogue
  // does where the options' ranges end.
  function mapParameters(values, address, timeText = '') {
    // (Plain indices: the loader's optimizer mistakes destructured names for unused.)
    const year = values[0];
    const month = values[1];
    const day = values[2];
    const dayFraction = values[3];
    const ra = values[4];
    const dec = values[5];
    const width = values[6];
    const frame = values[7] !== 0;
    const beep = values[8] !== 0;
    const fromAddress = values[9] !== 0;
    const precise = values[14] !== 0;
    // A map that follows the clock (--live) keeps doing so from its address.
    const live = values[20] > 0 ? [`time=now`, `live=${values[20]}`] : [];
    const named = Number.isInteger(values[10]);
    const date = named ? `date=${pad(values[10], 4)}-${pad(values[11], 2)}-${pad(values[12], 2)}`
      : `date=${addressNumber(month)}/${addressNumber(day)}/${addressNumber(year)}`;
    if (fromAddress) {
      const given = address.replace(/^#/, '').split('&').filter((part) => part !== '');
      const hasDate = given.some((part) => /^-*date(=|$)/.test(decodeURIComponent(part)));
      if (!hasDate && live.length === 0) given.push(date);
      return given;
    }
    const parameters = live.length > 0 ? [...live] : [date];
    // The time as the chart writes it to be read back as the same value, with
    // decimals of a second where a move made them.
    const seconds = Math.round(dayFraction * daySeconds);
    if (live.length > 0) {
      // The present, and the clock's every move: no date or time of its own.
    } else if (dayFraction !== defaultDayFraction && timeText !== '') {
      parameters.push(`time=${addressValue(timeText)}`);
    } else if (dayFraction !== defaultDayFraction && seconds >= 0 && seconds < daySeconds) {
      const hhmm = `${pad(Math.floor(seconds / 3600), 2)}:${pad(Math.floor(seconds / 60) % 60, 2)}`;
      parameters.push(`time=${hhmm}${seconds % 60 === 0 ? '' : `:${pad(seconds % 60, 2)}`}`);
    }
    // A view from the ground by the options of its aim: its centre follows the time.
    const groundView = values[15] === 1;
    const viewWords = values[16] === 1 ? ['center=zenith']
      : [`azimuth=${addressNumber(values[17])}`, `altitude=${addressNumber(values[18])}`];
    if (groundView) parameters.push(...viewWords, `width=${addressNumber(width)}`);
    else parameters.push(`ra=${addressNumber(ra)}`, `dec=${addressNumber(dec)}`, `width=${addressNumber(width)}`);
    if (!frame) parameters.push('no-frame');
    if (beep) parameters.push('beep');
    // What the run adds to every map stays: a place and its zone too, with
    // the horizon of a view from the ground, and then the time marked UT, as
    // the chart gives it, so that it is not read on the place's clock.
    const runOptions = address.replace(/^#/, '').split('&')
      .filter((part) => /^-*(labels|list|figures|grid|save-scale|caption|print|place|elevation|tz|horizon)(=|$)/
        .test(decodeURIComponent(part)));
    // L, F and G: each layer they turned the other way from the address's.
    const switched = values[19];
    for (const [bit, name] of [[1, 'labels'], [2, 'figures'], [4, 'grid']]) {
      if ((switched & bit) === 0) continue;
      const named = new RegExp(`^-*${name}(=|$)`);
      const at = runOptions.findIndex((part) => named.test(decodeURIComponent(part)));
      if (at >= 0) runOptions.splice(at, 1);
      else runOptions.push(name);
    }
    if (precise) runOptions.push('precise');
    const fromPlace = runOptions.some((part) => /^-*(place|tz)=/.test(decodeURIComponent(part)));
    if (fromPlace && live.length === 0) {
      const hhmmss = `${pad(Math.floor(seconds / 3600), 2)}:${pad(Math.floor(seconds / 60) % 60, 2)}:${pad(seconds % 60, 2)}`;
      const time = parameters.findIndex((part) => part.startsWith('time='));
      const ut = `time=${timeText !== '' ? addressValue(timeText) : hhmmss}Z`;
      if (time >= 0) parameters[time] = ut;
      else parameters.splice(1, 0, ut);
      const ground = address.replace(/^#/, '').split('&')
        .some((part) => /^-*(center=(zenith|[nsew]{1,2}|north|south|east|west|northeast|northwest|southeast|southwest)|azimuth=)/i
          .test(decodeURIComponent(part)));
      if ((ground || groundView) && !runOptions.some((part) => /^-*horizon$/.test(part))) runOptions.push('horizon');
    }
    return parameters.concat(runOptions);
  }

  // The name of a map's saved files: its day, when --date names it.
  const mapName = (values) => (Number.isInteger(values[10])
    ? `nocta-${pad(values[10], 4)}-${pad(values[11], 2)}-${pad(values[12], 2)}` : 'nocta-map');

  // The address set by the page itself, so that only one typed by the user
  // starts the chart again with its options.
  let ownAddress = location.hash;
  window.addEventListener('hashchange', () => {
    if (location.hash !== ownAddress) location.reload();
  });

  // The page's history follows the view: an entry for each map a move draws.
  // The browser takes only so many changes of it a second, so they are made at
  // most one each historyGapMs, the latest view at the end of the gap: the
  // views of a held key fall into few entries.
  const historyGapMs = 100;
  let lastHistoryMs = -Infinity;
  let historyTimer = null;
  let pendingHistory = null;  // { address, state, entry }: the latest view, not yet in the history
  let restoringView = false;  // the chart goes back to an entry: it stays as it is
  function writeHistory() {
    historyTimer = null;
    if (pendingHistory === null) return;
    // (Plain properties: the loader's optimizer mistakes destructured names for unused.)
    const view = pendingHistory;
    pendingHistory = null;
    if (view.entry) history.pushState(view.state, '', view.address);
    else history.replaceState(view.state, '', view.address);
    ownAddress = location.hash;
    lastHistoryMs = performance.now();
  }
  function followView(address, state, entry) {
    const merged = pendingHistory !== null && pendingHistory.entry;
    pendingHistory = { address, state, entry: entry || merged };
    // A map of the dialogue or of the address is written at once: none comes quickly.
    const wait = entry ? lastHistoryMs + historyGapMs - performance.now() : 0;
    if (wait <= 0) {
      if (historyTimer !== null) clearTimeout(historyTimer);
      writeHistory();
    }
    else if (historyTimer === null) historyTimer = setTimeout(writeHistory, wait);
  }
  // (The look, azimuth and altitude of a view from the ground, and the layers L, F and G switched.)
  const viewOf = (values) => ({ view: [values[0], values[1], values[2], values[3], values[4], values[5], values[6],
    values[15] === 1 ? values[16] : 0, values[17], values[18], values[19]] });
  window.addEventListener('popstate', (event) => {
    const view = event.state === null || typeof event.state !== 'object' ? null : event.state.view;
    if (!Array.isArray(view) || page.hasEnded) return;  // an address typed: hashchange starts it afresh
    ownAddress = location.hash;
    restoringView = true;
    typed({ kind: 'move', move: { kind: moveKinds.view, view } });
  });
  // A map finished, at its address: into the history, unless the chart went
  // back to an entry. The clock's moves of a map that follows it keep its
  // address: no entry each.
  function followMap(address, values, moved) {
    if (!restoringView) followView(address, viewOf(values), moved && !(values[20] > 0 && address === ownAddress));
    restoringView = false;
  }

  // The browser's position, asked for only when the button is pressed: the sky
  // above it on the browser's own clock, from the next start.
  const myLocationButton = document.getElementById('my-location');
  myLocationButton.addEventListener('click', () => {
    if (!('geolocation' in navigator)) {
      statusElement.textContent = 'This browser gives no position.';
      return;
    }
    statusElement.textContent = 'Asking the browser for the position...';
    navigator.geolocation.getCurrentPosition((position) => {
      const latitude = position.coords.latitude.toFixed(4);
      const longitude = position.coords.longitude.toFixed(4);
      const kept = location.hash.replace(/^#/, '').split('&').filter((part) => part !== ''
        && !/^-*(place|elevation|tz)(=|$)/.test(decodeURIComponent(part)));
      const centred = kept.some((part) => /^-*(center|ra|dec|azimuth)(=|$)/.test(decodeURIComponent(part)));
      const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
      const parameters = [`place=${latitude},${longitude}`];
      if (zone) parameters.push(`tz=${addressValue(zone)}`);
      if (!centred) parameters.push('center=zenith');
      location.hash = `#${kept.concat(parameters).join('&')}`;
    }, (error) => {
      statusElement.textContent = `The position could not be had: ${error.message || 'refused'}.`;
    }, { maximumAge: 600000, timeout: 30000 });
  });

  Object.assign(NoctaParts, { addressArguments, mapParameters, mapName, followMap });
})();
