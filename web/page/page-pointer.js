// The pointer and the fingers on the map (part of the page, see page-state.js).

(() => {
  const canvas = NoctaParts.canvas;
  const page = NoctaParts.page;
  const typed = NoctaParts.typed;
  const moveKinds = NoctaParts.moveKinds;
  const aspectWidth = NoctaParts.aspectWidth;
  const aspectHeight = NoctaParts.aspectHeight;
  const screenWidth = NoctaParts.screenWidth;
  const screenHeight = NoctaParts.screenHeight;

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
})();
