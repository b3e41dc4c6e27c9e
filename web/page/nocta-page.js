// The page around the chart: the console area, the key queue, the canvas, the
// tone, saving and the address. The chart itself (nocta.wasm) calls in through
// NoctaPage; this file is put in front of Emscripten's loader in nocta.js.

var NoctaPage = (() => {
  // ---- the text screen ------------------------------------------------------

  const columns = 80;
  const rows = 25;
  // The colour text mode's 16 colours, as the adapter shows them.
  const textColours = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  const backspace = '\b';
  // A typed line is kept up to this many characters, as a terminal limits its line.
  const longestLine = 200;

  const consoleElement = document.getElementById('console');
  const canvas = document.getElementById('screen');
  const monitor = document.getElementById('monitor');
  const statusElement = document.getElementById('status');

  // The console area as rows of cells; text written past the end of a row
  // after a cursor move leaves blanks, as on a terminal.
  const text = {
    lines: [[]],
    column: 1,
    row: 1,
    colour: 7,
    typing: false,  // an answer is being typed: the cursor is shown
    renderQueued: false,

    clear() {
      this.lines = [[]];
      this.column = 1;
      this.row = 1;
      this.changed();
    },
    setColour(colour) { this.colour = colour & 15; },
    cursorTo(column, row) {
      this.column = Math.max(1, column);
      this.row = Math.max(1, row);
      this.rowCells();
    },
    currentRow() { return this.row; },
    rowCells() {
      while (this.lines.length < this.row) this.lines.push([]);
      return this.lines[this.row - 1];
    },
    put(character) {
      if (character === backspace) {
        if (this.column > 1) --this.column;
        return;
      }
      const cells = this.rowCells();
      while (cells.length < this.column - 1) cells.push({ c: ' ', k: this.colour });
      cells[this.column - 1] = { c: character, k: this.colour };
      ++this.column;
    },
    write(string) {
      if (mapText.shown) {
        mapText.add(string);
        return;
      }
      for (const character of string) this.put(character);
      this.changed();
    },
    endLine() {
      if (mapText.shown) {
        mapText.add('\n');
        return;
      }
      this.column = 1;
      ++this.row;
      this.rowCells();
      this.changed();
    },
    // The character before the cursor, typed as part of an answer, goes.
    eraseBack() {
      if (this.column <= 1) return;
      --this.column;
      const cells = this.rowCells();
      if (cells.length === this.column) cells.pop();
      else if (cells.length > this.column) cells[this.column - 1] = { c: ' ', k: this.colour };
      this.changed();
    },
    async readAnswer() {
      if (page.firstQuestionMs === null) {
        page.firstQuestionMs = performance.now();
        offline.start();
      }
      let line = [];
      this.typing = true;
      this.changed();
      for (;;) {
        const key = await keys.next();
        if (key.kind === 'enter') break;
        if (key.kind === 'backspace') {
          if (line.length > 0) {
            line.pop();
            this.eraseBack();
          }
        } else if (key.kind === 'char' && line.length < longestLine) {
          line.push(key.text);
          this.write(key.text);
        }
      }
      this.typing = false;
      this.endLine();
      return line.join('');
    },
    // Everything written, row by row, as a terminal would show it.
    content() { return this.lines.map((cells) => cells.map((cell) => cell.c).join('')).join('\n'); },

    changed() {
      if (this.renderQueued) return;
      this.renderQueued = true;
      // Drawn when the chart next waits, once for all that it wrote meanwhile.
      Promise.resolve().then(() => this.render());
    },
    render() {
      this.renderQueued = false;
      const fragment = document.createDocumentFragment();
      this.lines.forEach((cells, index) => {
        if (index > 0) fragment.append('\n');
        let start = 0;
        const cursorAt = this.typing && index === this.row - 1 ? Math.min(this.column - 1, cells.length) : -1;
        const flush = (end) => {
          if (end <= start) return;
          const span = document.createElement('span');
          span.style.color = textColours[cells[start].k];
          span.textContent = cells.slice(start, end).map((cell) => cell.c).join('');
          fragment.append(span);
          start = end;
        };
        for (let i = 0; i <= cells.length; ++i) {
          if (i === cursorAt) {
            flush(i);
            const cursor = document.createElement('span');
            cursor.className = 'cursor';
            cursor.style.color = textColours[this.colour];
            fragment.append(cursor);
          }
          if (i === cells.length || (i > start && cells[i].k !== cells[start].k)) flush(i);
        }
      });
      consoleElement.replaceChildren(fragment);
      consoleElement.scrollTop = consoleElement.scrollHeight;
    },
  };

  // Text written while a map is up (the list of what it shows) is shown
  // beneath the map, as a terminal beside a window shows it, and kept with the
  // map for saving.
  const mapTextElement = document.getElementById('map-text');
  const mapText = {
    shown: false,
    content: '',
    open() {
      this.shown = true;
      this.content = '';
    },
    add(string) {
      this.content += string;
      mapTextElement.textContent = this.content;
      mapTextElement.hidden = false;
    },
    close() {
      this.shown = false;
      mapTextElement.hidden = true;
    },
  };

  // ---- keys -------------------------------------------------------------------

  // Key presses wait here until the chart asks for them, so that typing ahead
  // is kept as it is at a terminal.
  const keys = {
    queue: [],
    wake: null,
    push(key) {
      this.queue.push(key);
      if (this.wake !== null) {
        const wake = this.wake;
        this.wake = null;
        wake();
      }
    },
    waiting() { return this.queue.length > 0; },
    // With a time limit in milliseconds, null once it has passed without a
    // key: the chart sleeps on a timer until then.
    async next(limitMs = -1) {
      if (this.queue.length === 0 && limitMs >= 0) {
        await new Promise((resolve) => {
          const timer = setTimeout(() => { this.wake = null; resolve(); }, limitMs);
          this.wake = () => { clearTimeout(timer); resolve(); };
        });
        if (this.queue.length === 0) return null;
      }
      while (this.queue.length === 0) await new Promise((resolve) => { this.wake = resolve; });
      return this.queue.shift();
    },
    // One key as the terminal gives it without line editing: Enter is a line
    // feed, Backspace is DEL; an arrow, and a move of the pointer on the map
    // (which takeMove then gives), are the codes above every character's.
    move: null,
    async readKey(limitMs = -1) {
      const key = await this.next(limitMs);
      if (key === null) return noKeyYet;
      if (key.kind === 'enter') return 10;
      if (key.kind === 'backspace') return 127;
      if (key.kind === 'escape') return 27;
      if (key.kind === 'arrow') return keyArrowLeft + key.index;
      if (key.kind === 'move') {
        this.move = key.move;
        return keyMapMove;
      }
      return key.text.codePointAt(0);
    },
    takeMove() {
      const move = this.move;
      this.move = null;
      return move;
    },
  };
  // As display/MapMove.h numbers them.
  const keyArrowLeft = 0x110000;
  const keyMapMove = 0x110004;
  const noKeyYet = -2;  // as display/Console.h numbers it
  const arrows = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];
  const moveKinds = { press: 0, drag: 1, pinch: 2, release: 3, lift: 4, wheel: 5, view: 6 };

  function keyOf(event) {
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return null;
    if (event.key === 'Enter') return { kind: 'enter' };
    if (event.key === 'Backspace') return { kind: 'backspace' };
    if (event.key === 'Escape') return { kind: 'escape' };
    if ([...event.key].length === 1) return { kind: 'char', text: event.key };
    // The arrows move the map shown; in the dialogue they are the browser's.
    if (arrows.includes(event.key) && !canvas.hidden) return { kind: 'arrow', index: arrows.indexOf(event.key) };
    return null;  // Shift, function keys: the browser's own
  }

  // A button clicked with the pointer gives the keyboard back to the chart, so
  // that the Enter of the next answer does not press it again.
  document.addEventListener('click', (event) => {
    if (event.target instanceof HTMLButtonElement && event.detail > 0) event.target.blur();
  });

  document.addEventListener('keydown', (event) => {
    // A button of the controls keeps Enter and Space for itself.
    if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
    const key = keyOf(event);
    if (key === null) return;
    event.preventDefault();
    typed(key);
  });

  // On-screen keyboards send no usable key events, only what they insert: a
  // touch on the screen brings one up over an out-of-sight field, whose one
  // blank lets a Backspace be seen even before anything is typed.
  const keyboardField = document.getElementById('keyboard');
  const blank = ' ';
  const resetField = () => {
    keyboardField.value = blank;
    keyboardField.setSelectionRange(1, 1);
  };
  const typed = (key) => {
    sound.start();
    if (page.hasEnded) {
      if (key.kind === 'enter') {
        if (page.addressProblem !== null) history.replaceState(null, '', location.pathname + location.search);
        location.reload();
      }
      return;
    }
    keys.push(key);
  };
  monitor.addEventListener('click', () => {
    if (!document.getSelection().isCollapsed) return;  // text being selected for copying stays selected
    keyboardField.focus({ preventScroll: true });
    resetField();
  });
  keyboardField.addEventListener('input', (event) => {
    if (event.inputType === 'deleteContentBackward') typed({ kind: 'backspace' });
    else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') typed({ kind: 'enter' });
    else if (event.inputType === 'insertText' && event.data) for (const character of event.data) typed({ kind: 'char', text: character });
    if (!event.isComposing) resetField();
  });
  keyboardField.addEventListener('compositionend', (event) => {
    for (const character of event.data ?? '') typed({ kind: 'char', text: character });
    resetField();
  });

  // ---- sound ------------------------------------------------------------------

  // The speaker: one square wave whose loudness is switched, so that a new
  // pitch continues the wave; a browser allows it only after a key press.
  const peakLevel = 0.2;
  const switchSeconds = 0.0005;  // a click-free start and stop, about 1 ms
  const sound = {
    context: null,
    oscillator: null,
    gain: null,
    hz: 0,
    muted: false,
    start() {
      if (this.context !== null) {
        if (this.context.state === 'suspended') this.context.resume();
        return;
      }
      try {
        this.context = new AudioContext();
        this.oscillator = this.context.createOscillator();
        this.oscillator.type = 'square';
        this.gain = this.context.createGain();
        this.gain.gain.value = 0;
        this.oscillator.connect(this.gain).connect(this.context.destination);
        this.oscillator.start();
      } catch (error) {
        this.context = null;  // no audio here: the chart runs silent
      }
    },
    heard: [],  // the latest tones that reached the speaker: [ms, hz], 0 for silence
    tone(hz) {
      if (hz !== this.hz && this.audible()) {
        this.heard.push([performance.now(), hz]);
        if (this.heard.length > 2000) this.heard.splice(0, 1000);
      }
      this.hz = hz;
      this.apply();
    },
    apply() {
      if (this.context === null) return;
      const now = this.context.currentTime;
      if (this.hz > 0) this.oscillator.frequency.setValueAtTime(this.hz, now);
      this.gain.gain.setTargetAtTime(this.hz > 0 && !this.muted ? peakLevel : 0, now, switchSeconds);
    },
    audible() { return this.context !== null && this.context.state === 'running' && !this.muted; },
    setMuted(muted) {
      this.muted = muted;
      this.apply();
      soundButton.setAttribute('aria-pressed', String(!muted));
      soundButton.textContent = muted ? 'Sound off' : 'Sound on';
      try { localStorage.setItem('nocta-muted', muted ? '1' : '0'); } catch (error) { /* not kept */ }
    },
  };
  const soundButton = document.getElementById('sound');
  soundButton.addEventListener('click', () => sound.setMuted(!sound.muted));
  try { sound.setMuted(localStorage.getItem('nocta-muted') === '1'); } catch (error) { sound.setMuted(false); }

  // ---- the graphics screen ----------------------------------------------------

  const aspectWidth = 4;
  const aspectHeight = 3;
  const screenWidth = 640;
  const screenHeight = 350;
  const context2d = canvas.getContext('2d', { alpha: false });
  let characterWidth = 0.6;  // of the font size; measured below

  function measureFont() {
    const probe = document.createElement('span');
    probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font-size:100px';
    probe.textContent = 'M'.repeat(columns);
    consoleElement.append(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    if (width > 0) characterWidth = width / columns / 100;
  }

  // Where the text screen's 80 columns would be too small to read (a phone)
  // the dialogue fills the area in letters of a readable size, its long lines
  // wrapped; in a window taller than wide it goes below the map.
  const portrait = matchMedia('(orientation: portrait)');
  const smallestLetters = 12;  // CSS pixels: the text screen's letters at least
  const wrappedColumns = 40;   // at least as many letters across, wrapped
  const largestLetters = 16;   // CSS pixels, wrapped
  const wrappedLines = 1.3;    // line height, of the letters' size

  // The largest 4:3 rectangle in the monitor area, for the canvas and the text
  // screen alike; in a portrait window the canvas is at the top and the text
  // beneath it.
  function fit() {
    const width = monitor.clientWidth;
    const height = monitor.clientHeight;
    let shownWidth = width;
    let shownHeight = Math.floor((width * aspectHeight) / aspectWidth);
    if (shownHeight > height) {
      shownHeight = height;
      shownWidth = Math.floor((height * aspectWidth) / aspectHeight);
    }
    const place = (element, left, top, boxWidth, boxHeight) => {
      element.style.width = `${boxWidth}px`;
      element.style.height = `${boxHeight}px`;
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
    };
    const tall = portrait.matches;
    const screenLetters = shownWidth / columns / characterWidth;
    consoleElement.hidden = !canvas.hidden && !tall;
    const left = Math.floor((width - shownWidth) / 2);
    const top = tall ? 0 : Math.floor((height - shownHeight) / 2);
    place(canvas, left, top, shownWidth, shownHeight);
    if (!tall && screenLetters >= smallestLetters) {
      place(consoleElement, left, top, shownWidth, shownHeight);
      consoleElement.className = '';
      consoleElement.style.fontSize = `${screenLetters}px`;
      consoleElement.style.lineHeight = `${shownHeight / rows}px`;
      return;
    }
    const below = canvas.hidden ? 0 : shownHeight;
    place(consoleElement, 0, below, width, height - below);
    consoleElement.className = 'wrapped';
    consoleElement.style.fontSize = `${Math.min(largestLetters, width / wrappedColumns / characterWidth)}px`;
    consoleElement.style.lineHeight = String(wrappedLines);
    consoleElement.scrollTop = consoleElement.scrollHeight;
  }
  // Any change of the area's size (the window, the controls wrapping) refits.
  new ResizeObserver(fit).observe(monitor);

  // The map's keys and moves as buttons, for a screen without a keyboard, while a map is up.
  const mapKeys = [...document.querySelectorAll('#map-keys button, #map-moves button')];
  for (const button of mapKeys) {
    const key = button.dataset.arrow !== undefined ? { kind: 'arrow', index: Number(button.dataset.arrow) }
      : { kind: 'char', text: button.dataset.key };
    // (A copy each time; the loader's optimizer takes no object spread.)
    button.addEventListener('click', () => typed(Object.assign({}, key)));
  }
  const offerMapKeys = (offered) => { for (const button of mapKeys) button.disabled = !offered; };

  const screen = {
    show(shown) {
      canvas.hidden = !shown;
      offerMapKeys(shown);
      fit();
      if (shown) {
        mapText.open();
      } else {
        mapText.close();
        showHint();
        text.render();
      }
    },
    draw(rgba, width, height) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
      context2d.putImageData(new ImageData(pixels, width, height), 0, 0);
    },
  };

  // What is under the pointer on the map, in the status line, as the window
  // shows it in its title; the chart answers also while it waits for a key.
  const keysHint = statusElement.textContent;
  // Off the map: the map's own line while one is up, else the keys.
  function showHint() {
    if (page.hasEnded) return;
    const line = canvas.hidden || typeof Module._noctaDescribeAt !== 'function' ? '' : UTF8ToString(Module._noctaDescribeAt(-1, -1));
    statusElement.textContent = line === '' ? keysHint : line;
  }
  function describePointer(event) {
    if (canvas.hidden || typeof Module._noctaDescribeAt !== 'function') return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) / box.width) * screenWidth);
    const y = Math.floor(((event.clientY - box.top) / box.height) * screenHeight);
    const described = UTF8ToString(Module._noctaDescribeAt(x, y));
    statusElement.textContent = described === '' ? keysHint : described;
  }
  canvas.addEventListener('pointermove', describePointer);
  canvas.addEventListener('pointerdown', describePointer);
  // After each map the line shows it, unless the pointer names what is under it.
  let pointerOnCanvas = false;
  canvas.addEventListener('pointerenter', () => { pointerOnCanvas = true; });
  canvas.addEventListener('pointerleave', () => {
    pointerOnCanvas = false;
    if (lastMap === null || !lastMap.formsProblem) showHint();
  });
  function showMapLine() {
    if (canvas.hidden || pointerOnCanvas || (lastMap !== null && lastMap.formsProblem)) return;  // that is said instead
    showHint();
  }

  // ---- the pointer and the fingers on the map ---------------------------------

  // A drag pans, a click or a tap centres, the wheel zooms about the pointer,
  // two fingers pinch; each is a move for the chart, in screen pixels.
  const pointers = new Map();
  const pixelAspect = (aspectHeight / screenHeight) / (aspectWidth / screenWidth);  // a pixel's height over its width
  let pinchDistance = 0;
  let pinched = false;  // since the first finger: its last lift clicks nothing
  const onScreen = (event) => {
    const box = canvas.getBoundingClientRect();
    return { x: ((event.clientX - box.left) / box.width) * screenWidth, y: ((event.clientY - box.top) / box.height) * screenHeight };
  };
  const sendMove = (kind, point, amount = 0) => {
    if (canvas.hidden || page.hasEnded) return;
    typed({ kind: 'move', move: { kind: moveKinds[kind], x: point.x, y: point.y, amount } });
  };
  const twoFingers = () => {
    const fingers = [...pointers.values()];
    const a = fingers[0];
    const b = fingers[1];
    return { middle: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, distance: Math.hypot(a.x - b.x, (a.y - b.y) * pixelAspect) };
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, onScreen(event));
    if (pointers.size === 1) {
      pinched = false;
      sendMove('press', onScreen(event));
    } else if (pointers.size === 2) {
      pinched = true;
      const fingers = twoFingers();
      pinchDistance = fingers.distance;
      sendMove('press', fingers.middle);
    }
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!pointers.has(event.pointerId)) return;
    pointers.set(event.pointerId, onScreen(event));
    if (pointers.size === 1) sendMove('drag', onScreen(event));
    else if (pointers.size === 2 && pinchDistance > 0) {
      const fingers = twoFingers();
      sendMove('pinch', fingers.middle, fingers.distance / pinchDistance);
    }
  });
  const pointerUp = (event) => {
    if (!pointers.has(event.pointerId)) return;
    pointers.delete(event.pointerId);
    if (pointers.size === 0) sendMove(pinched || event.type === 'pointercancel' ? 'lift' : 'release', onScreen(event));
    else if (pointers.size === 1) sendMove('press', [...pointers.values()][0]);  // the other finger drags on
  };
  canvas.addEventListener('pointerup', pointerUp);
  canvas.addEventListener('pointercancel', pointerUp);
  // Notches of a wheel, a touchpad's pixels a hundredth of one each.
  const wheelUnits = [1 / 100, 1 / 3, 1];
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const notches = -event.deltaY * (wheelUnits[event.deltaMode] ?? 1);
    if (notches !== 0) sendMove('wheel', onScreen(event), notches);
  }, { passive: false });

  // ---- offline -------------------------------------------------------------------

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

  // ---- the data files ----------------------------------------------------------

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
  const fetchFile = (name) => fetch(name)
    .then((response) => {
      if (!response.ok) throw new Error(`the server answered ${response.status} ${response.statusText}`.trim());
      return offline.keep(name, response.arrayBuffer(), 'application/octet-stream');
    })
    .then((buffer) => { files.bytes.set(name, new Uint8Array(buffer)); })
    .catch((error) => { files.problems.set(name, error.message); });
  const files = {
    bytes: new Map(),
    problems: new Map(),
    fetched: [],  // the names fetched on demand, in order
    async fetchOnce(name) {
      if (this.bytes.has(name) || this.problems.has(name)) return;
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

  // ---- saving -----------------------------------------------------------------

  // Pixel proportions of the screen on its 4:3 monitor, as PNG pixels per unit
  // across and down: each pixel is 48/35 times as tall as it is wide.
  const physAcross = 48;
  const physDown = 35;

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    return out;
  }
  function uint32s(...values) {
    const out = new Uint8Array(4 * values.length);
    values.forEach((value, i) => new DataView(out.buffer).setUint32(4 * i, value));
    return out;
  }

  // A picture as a 16-colour PNG: colour numbers as palette indices, two to a
  // byte, the palette in the displayed colours, and the screen's pixel shape
  // in pHYs when it has it; the browser's deflate packs it.
  async function picturePng(picture) {
    const rowBytes = Math.ceil(picture.width / 2);
    const raw = new Uint8Array(picture.height * (rowBytes + 1));
    let at = 0;
    for (let y = 0; y < picture.height; ++y) {
      raw[at++] = 0;  // no filter
      const row = y * picture.width;
      for (let x = 0; x < picture.width; x += 2) {
        const right = x + 1 < picture.width ? picture.pixels[row + x + 1] & 15 : 0;
        raw[at++] = ((picture.pixels[row + x] & 15) << 4) | right;
      }
    }
    const packed = await new Response(new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'))).arrayBuffer();
    const header = new Uint8Array(13);
    header.set(uint32s(picture.width, picture.height));
    header.set([4, 3, 0, 0, 0], 8);  // 4 bits, palette, deflate, adaptive filters, not interlaced
    const parts = [new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header), chunk('PLTE', picture.rgb)];
    if (picture.phys) parts.push(chunk('pHYs', new Uint8Array([...uint32s(physAcross, physDown), 0])));
    parts.push(chunk('IDAT', new Uint8Array(packed)), chunk('IEND', new Uint8Array(0)));
    return new Blob(parts, { type: 'image/png' });
  }
  // The exact screen, one PNG pixel per screen pixel, as --save-maps writes it.
  const exactPng = (map) => picturePng({ pixels: map.pixels, width: screenWidth, height: screenHeight, rgb: map.rgb, phys: true });

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  let lastMap = null;
  const savePngButton = document.getElementById('save-png');
  const saveSquareButton = document.getElementById('save-square');
  const saveListButton = document.getElementById('save-list');
  saveListButton.addEventListener('click', () => {
    if (lastMap === null || lastMap.list === '') return;
    const tabs = lastMap.list.includes('\t');
    download(new Blob([lastMap.list], { type: tabs ? 'text/tab-separated-values' : 'text/plain' }),
      `${lastMap.name}.${tabs ? 'tsv' : 'txt'}`);
  });
  savePngButton.addEventListener('click', async () => {
    if (lastMap !== null) download(await exactPng(lastMap), `${lastMap.name}.png`);
  });
  // Square pixels at the monitor's shape, as --save-scale draws them (with the
  // address's scale, caption and paper), and the vector chart of --save-svg.
  saveSquareButton.addEventListener('click', async () => {
    if (lastMap !== null && lastMap.square) download(await picturePng(lastMap.square), `${lastMap.name}-square.png`);
  });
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
  const saveSvgButton = document.getElementById('save-svg');
  saveSvgButton.addEventListener('click', () => {
    if (lastMap !== null && lastMap.svg) download(new Blob([lastMap.svg], { type: 'image/svg+xml' }), `${lastMap.name}.svg`);
  });

  // The forms come once the map is shown, just after it is finished.
  function mapForms(square, svg) {
    if (lastMap === null) return;
    lastMap.square = square;
    lastMap.svg = svg;
    saveSquareButton.disabled = false;
    saveSvgButton.disabled = false;
  }

  // The larger picture and the vector chart of the map on the screen could
  // not be made: the browser gave no more memory. The map itself stays.
  function mapFormsOutOfMemory() {
    if (lastMap === null) return;
    lastMap.formsProblem = 'out of memory';
    saveSquareButton.disabled = true;
    saveSvgButton.disabled = true;
    statusElement.textContent = 'The larger picture and the vector chart of this map could not be made: '
      + 'the browser would give no more memory.';
  }

  // ---- the address --------------------------------------------------------------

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

  // ---- the page's state, and the chart's start and end ---------------------------

  const page = {
    mapsFinished: 0,
    hasEnded: false,
    stopped: false,  // the chart could not go on
    addressProblem: null,
    exitCode: null,
    // From the start of navigation: the first question asked, the first map finished.
    firstQuestionMs: null,
    firstMapMs: null,
  };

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

  function mapFinished(pixels, rgb, values, timeText) {
    const parameters = mapParameters(values, startAddress, timeText);
    const moved = values[13] === 1;
    lastMap = { pixels, rgb, name: mapName(values), list: '' };
    savePngButton.disabled = false;
    saveSquareButton.disabled = true;
    saveSvgButton.disabled = true;
    // The list is written once the map is shown, after this.
    saveListButton.hidden = true;
    setTimeout(() => {
      // A chart that stopped may not have written all of it.
      if (lastMap === null || page.stopped) return;
      lastMap.list = mapText.content;
      saveListButton.hidden = lastMap.list === '';
    }, 0);
    // The clock's moves of a map that follows it keep its address: no entry each.
    const address = `#${parameters.join('&')}`;
    if (!restoringView) followView(address, viewOf(values), moved && !(values[20] > 0 && address === ownAddress));
    restoringView = false;
    if (preciseBuild) rememberPrecise();
    setTimeout(showMapLine, 0);  // once the chart has described the map
    ++page.mapsFinished;
    if (page.firstMapMs === null) {
      page.firstMapMs = performance.now();
      offline.start();
    }
  }

  // The address's options could not be used: the message as the command line
  // gives it, and a way to the plain dialogue.
  function addressProblem(message) {
    text.setColour(12);
    text.write(`nocta: ${message}`);
    text.endLine();
    text.write('The address after # gives the options, as in #center=Orion&width=40&date=2026-12-22.');
    text.endLine();
    page.addressProblem = message;
  }

  // The report of tonight or events, printed instead of a map: its lines on the text screen.
  function report(string) {
    for (const line of string.replace(/\n$/, '').split('\n')) {
      text.write(line);
      text.endLine();
    }
  }

  function ended(code) {
    page.hasEnded = true;
    page.exitCode = code;
    canvas.hidden = true;
    offerMapKeys(false);
    fit();
    statusElement.textContent = page.addressProblem === null ? 'NOCTA has ended. Press Enter to start again.'
      : 'Press Enter to start without the options.';
  }

  // The program's error output: its own lines, the problems the chart goes on
  // past, are shown on the screen, as a terminal shows them beside the
  // dialogue, the option they begin with in the address's words.
  Module.printErr = (line) => {
    if (!line.startsWith('nocta: ')) {
      console.warn(line);
      return;
    }
    const colour = text.colour;
    text.setColour(12);
    text.write(line.replace(/^nocta: --(?=[a-z])/, 'nocta: '));
    text.endLine();
    text.setColour(colour);
  };

  // The address asks for the precise model, which only the page's other
  // program has: the page is loaded again, with the address marked for
  // index.html's loader to take that one.
  const preciseMark = 'nocta-precise';
  function rememberPrecise() {
    try {
      sessionStorage.setItem(preciseMark, location.hash);
      return sessionStorage.getItem(preciseMark) === location.hash;
    } catch (error) {
      return false;
    }
  }
  function needsPrecise() {
    if (!rememberPrecise()) {
      addressProblem('precise: the page could not switch to the precise model here; write precise in full');
      ended(2);
      return;
    }
    page.hasEnded = true;
    location.reload();
  }

  const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

  const startAddress = location.hash;

  function start() {
    measureFont();
    fit();
    let options = [];
    try {
      options = addressArguments(startAddress);
    } catch (error) {  // a stray % in the address, or a %00
      addressProblem(error instanceof URIError ? `the address cannot be read: ${error.message}` : error.message);
      ended(2);
      return;
    }
    Module.callMain(options);
  }

  // The chart could not be loaded or stopped short: said on the screen, not
  // only in the browser's console.
  function cannotRun(message) {
    if (page.hasEnded) return;  // the first reason is the one
    page.stopped = true;
    measureFont();
    fit();
    // Where the user looks: on the screen, not in the strip of the map's list.
    mapText.close();
    text.setColour(12);
    text.write(`nocta: ${message}`);
    text.endLine();
    page.hasEnded = true;
    page.exitCode = 1;
    canvas.hidden = true;
    offerMapKeys(false);
    fit();
    statusElement.textContent = 'Press Enter to try again.';
  }
  // The chart asks for memory as a map needs it; when the browser gives no
  // more, the chart cannot go on (the page's code has no way back from there).
  let outOfMemory = false;
  Module.onAbort = (what) => cannotRun(outOfMemory || what === 'OOM'
    ? 'the page ran out of memory: the browser would give it no more'
    : `the chart stopped: ${what}`);

  if (location.protocol === 'file:') {
    // Browsers fetch nothing beside a page opened as a file.
    cannotRun('the page must come from a web server, for example: python3 -m http.server -d build-web/site');
  } else {
    // The program's code, fetched and compiled while the data comes, its bytes
    // kept for the service worker.
    const programFile = preciseBuild ? 'nocta-precise.wasm' : 'nocta.wasm';
    Module.instantiateWasm = (imports, receive) => {
      fetch(programFile, { credentials: 'same-origin' })
        .then((response) => {
          if (!response.ok) throw new Error(`${programFile}: the server answered ${response.status} ${response.statusText}`.trim());
          const bytes = offline.keep(programFile, response.clone().arrayBuffer(), 'application/wasm');
          // From a server that does not call it application/wasm, compiled from the bytes.
          return WebAssembly.instantiateStreaming(response, imports)
            .catch(async () => WebAssembly.instantiate(await bytes, imports));
        })
        .then((result) => receive(result.instance, result.module))
        .catch((error) => cannotRun(navigator.onLine ? `the chart stopped: ${error.message}`
          : `${programFile} is not kept for use without the network: open the page once with the network first`));
      return {};
    };
    const runtimeReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
    Promise.all([runtimeReady, filesLoaded]).then(start);
  }

  return {
    console: {
      clear: () => text.clear(),
      colour: (colour) => text.setColour(colour),
      cursorTo: (column, row) => text.cursorTo(column, row),
      row: () => text.currentRow(),
      write: (string) => text.write(string),
      endLine: () => text.endLine(),
      readAnswer: () => text.readAnswer(),
      content: () => text.content(),
    },
    keys,
    sound,
    screen,
    files,
    sleep,
    mapFinished,
    mapForms,
    mapFormsOutOfMemory,
    addressProblem,
    ended,
    needsPrecise,
    report,
    outOfMemory: () => { outOfMemory = true; },
    page,
    exactPng: () => (lastMap === null ? null : exactPng(lastMap)),
    // S: the map shown, as Save PNG saves it.
    saveShown: () => savePngButton.click(),
  };
})();
