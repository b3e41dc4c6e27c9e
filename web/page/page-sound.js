// The page's speaker (part of the page, see page-state.js).

(() => {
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

  Object.assign(NoctaParts, { sound });
})();
