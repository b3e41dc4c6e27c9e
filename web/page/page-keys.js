// The keys: typed, tapped on an on-screen keyboard or given as moves of the
// map, queued for the chart (part of the page, see page-state.js).

(() => {
  const canvas = NoctaParts.canvas;
  const monitor = NoctaParts.monitor;
  const page = NoctaParts.page;
  const sound = NoctaParts.sound;

  // Key presses wait here until the chart asks for them, so that typing ahead
  // is kept as it is at a terminal.
  const keys = {
    queue: [],
    wake: null,
    // Where in the chart's memory a byte says whether a key waits, which the
    // chart looks at between stars without calling out (0: not yet given).
    waitingByte: 0,
    showWaiting() { if (this.waitingByte !== 0) HEAPU8[this.waitingByte] = this.queue.length > 0 ? 1 : 0; },
    markWaitingIn(address) {
      this.waitingByte = address;
      this.showWaiting();
    },
    push(key) {
      this.queue.push(key);
      this.showWaiting();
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
      const key = this.queue.shift();
      this.showWaiting();
      return key;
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

  Object.assign(NoctaParts, { keys, typed, moveKinds });
})();
