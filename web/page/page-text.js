// The text screen: the console area of the dialogue, and the strip of text
// beneath a map (part of the page, see page-state.js).

(() => {
  const consoleElement = NoctaParts.consoleElement;
  const page = NoctaParts.page;
  const offline = NoctaParts.offline;
  const keys = NoctaParts.keys;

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

  Object.assign(NoctaParts, { columns, rows, text, mapText });
})();
