// Touch and mouse as one pointer: the first one down plays, others are
// ignored until it lifts. The canvas takes no scrolling, pinching or
// double-tap zoom. Escape is the back key.
'use strict';
(function (AH) {
  var active = null;  // id of the pointer that plays

  // A finger hits surely what is 44 CSS pixels across: a touch goes to a
  // control within half that around it (the game finds the nearest).
  var FINGER_CSS = 44;
  function toStage(canvas, e) {
    var r = canvas.getBoundingClientRect();
    var sx = 1147 / Math.max(1, r.width), sy = 659 / Math.max(1, r.height);
    var touch = e.pointerType === 'touch' || e.pointerType === 'pen';
    return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy,
            touch ? FINGER_CSS / 2 * sx : 0, touch ? FINGER_CSS / 2 * sy : 0];
  }

  // Full screen and landscape where the browser allows them, from a touch.
  // A touch lends the page its user activation only as it lifts, so the
  // request is made then; one refused or left (the player may leave full
  // screen) is made again on the next touch. The landscape lock needs full
  // screen, so it follows it.
  var asking = false;
  function fullScreenElement() { return document.fullscreenElement || document.webkitFullscreenElement || null; }
  function lockLandscape() {
    if (AH.input.locked || !screen.orientation || !screen.orientation.lock) return;
    screen.orientation.lock('landscape').then(function () { AH.input.locked = true; }, function () {});
  }
  function goFullScreen(e) {
    if (e.pointerType === 'mouse' || asking) return;
    if (fullScreenElement()) { lockLandscape(); return; }
    var el = document.documentElement;
    var ask = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!ask || document.fullscreenEnabled === false) return;
    asking = true;
    try {
      Promise.resolve(ask.call(el, { navigationUI: 'hide' })).then(lockLandscape, function () {})
        .then(function () { asking = false; });
    } catch (err) { asking = false; /* refused at once: the next touch asks again */ }
  }
  document.addEventListener('fullscreenchange', function () { if (!fullScreenElement()) AH.input.locked = false; });

  AH.input = {
    locked: false,  // the landscape lock holds
    used: false,    // the player has touched, clicked or pressed a key
    attach: function () {
      var canvas = AH.draw.canvas;
      canvas.addEventListener('pointerdown', function (e) {
        AH.sound.unlock();  // a mouse lends its activation here
        AH.input.used = true;
        if (active !== null) return;
        active = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* synthetic pointer */ }
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 0, p[0], p[1], p[2], p[3]);
        e.preventDefault();
      });
      canvas.addEventListener('pointermove', function (e) {
        if (active !== null && e.pointerId !== active) return;
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 1, p[0], p[1], 0, 0);
      });
      canvas.addEventListener('pointerup', function (e) {
        AH.sound.unlock();  // a touch lends its activation here
        goFullScreen(e);
      });
      function lift(e) {
        if (e.pointerId !== active) return;
        active = null;
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 2, p[0], p[1], 0, 0);
        e.preventDefault();
      }
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'].forEach(function (type) {
        canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
      });
      window.addEventListener('keydown', function (e) {
        AH.sound.unlock();
        AH.input.used = true;
        if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          e.preventDefault();
          AH.call('ah_back');
        }
      });
    },
  };
})(AH);
