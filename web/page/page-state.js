// The page around the chart, in parts put in front of Emscripten's loader in
// nocta.js in web/CMakeLists.txt's order. Each part adds to NoctaParts what
// the later ones use, and the last, nocta-page.js, makes NoctaPage, through
// which the chart (nocta.wasm) calls in. This first one holds what every part
// shares: the page's elements and state, and the map last finished.

var NoctaParts = (() => {
  const consoleElement = document.getElementById('console');
  const canvas = document.getElementById('screen');
  const monitor = document.getElementById('monitor');
  const statusElement = document.getElementById('status');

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

  // The map last finished, for saving and the status line: null before the first.
  const finished = { map: null };

  return { consoleElement, canvas, monitor, statusElement, page, finished };
})();
