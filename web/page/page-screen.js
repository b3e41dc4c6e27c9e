// The graphics screen: the canvas and the text screen fitted to the window,
// the map's keys as buttons, and the status line's words on the map (part of
// the page, see page-state.js).

(() => {
  const consoleElement = NoctaParts.consoleElement;
  const canvas = NoctaParts.canvas;
  const monitor = NoctaParts.monitor;
  const statusElement = NoctaParts.statusElement;
  const page = NoctaParts.page;
  const finished = NoctaParts.finished;
  const columns = NoctaParts.columns;
  const rows = NoctaParts.rows;
  const text = NoctaParts.text;
  const mapText = NoctaParts.mapText;
  const typed = NoctaParts.typed;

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
    if (finished.map === null || !finished.map.formsProblem) showHint();
  });
  function showMapLine() {
    if (canvas.hidden || pointerOnCanvas || (finished.map !== null && finished.map.formsProblem)) return;  // that is said instead
    showHint();
  }

  Object.assign(NoctaParts, { aspectWidth, aspectHeight, screenWidth, screenHeight, measureFont, fit, offerMapKeys, screen, showMapLine });
})();
