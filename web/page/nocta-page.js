// The page's last part (see page-state.js): the chart's start and end, and
// NoctaPage, through which the chart (nocta.wasm) calls in.

var NoctaPage = (() => {
  const canvas = NoctaParts.canvas;
  const statusElement = NoctaParts.statusElement;
  const page = NoctaParts.page;
  const finished = NoctaParts.finished;
  const offline = NoctaParts.offline;
  const sound = NoctaParts.sound;
  const keys = NoctaParts.keys;
  const text = NoctaParts.text;
  const mapText = NoctaParts.mapText;
  const measureFont = NoctaParts.measureFont;
  const fit = NoctaParts.fit;
  const offerMapKeys = NoctaParts.offerMapKeys;
  const screen = NoctaParts.screen;
  const showMapLine = NoctaParts.showMapLine;
  const preciseBuild = NoctaParts.preciseBuild;
  const early = NoctaParts.early;
  const files = NoctaParts.files;
  const filesLoaded = NoctaParts.filesLoaded;
  const addressArguments = NoctaParts.addressArguments;
  const mapParameters = NoctaParts.mapParameters;
  const mapName = NoctaParts.mapName;
  const followMap = NoctaParts.followMap;
  const exactPng = NoctaParts.exactPng;
  const savePngButton = NoctaParts.savePngButton;
  const saveSquareButton = NoctaParts.saveSquareButton;
  const saveListButton = NoctaParts.saveListButton;
  const saveSvgButton = NoctaParts.saveSvgButton;
  const mapForms = NoctaParts.mapForms;
  const mapFormsOutOfMemory = NoctaParts.mapFormsOutOfMemory;

  function mapFinished(pixels, rgb, values, timeText) {
    const parameters = mapParameters(values, startAddress, timeText);
    const moved = values[13] === 1;
    finished.map = { pixels, rgb, name: mapName(values), list: '' };
    savePngButton.disabled = false;
    saveSquareButton.disabled = true;
    saveSvgButton.disabled = true;
    // The list is written once the map is shown, after this.
    saveListButton.hidden = true;
    setTimeout(() => {
      // A chart that stopped may not have written all of it.
      if (finished.map === null || page.stopped) return;
      finished.map.list = mapText.content;
      saveListButton.hidden = finished.map.list === '';
    }, 0);
    followMap(`#${parameters.join('&')}`, values, moved);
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
    // The program's code, asked for by index.html and compiled as it came,
    // its bytes kept for the service worker.
    const programFile = preciseBuild ? 'nocta-precise.wasm' : 'nocta.wasm';
    Module.instantiateWasm = (imports, receive) => {
      const asked = early.take(programFile) ?? { response: fetch(programFile, { credentials: 'same-origin' }), code: null };
      asked.response
        .then(async (response) => {
          if (!response.ok) throw new Error(`${programFile}: the server answered ${response.status} ${response.statusText}`.trim());
          const bytes = offline.keep(programFile, response.clone().arrayBuffer(), 'application/wasm');
          // Compiled as it came, by index.html; from a server that does not
          // call it application/wasm, from the bytes.
          const streamed = asked.code ?? (typeof WebAssembly.compileStreaming === 'function'
            ? WebAssembly.compileStreaming(response) : Promise.reject(new Error('no streaming compilation')));
          const code = await streamed.catch(async () => WebAssembly.compile(await bytes));
          return { instance: await WebAssembly.instantiate(code, imports), module: code };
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
    exactPng: () => (finished.map === null ? null : exactPng(finished.map)),
    // S: the map shown, as Save PNG saves it.
    saveShown: () => savePngButton.click(),
  };
})();
