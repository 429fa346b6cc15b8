// Touch and mouse as one pointer: the first one down plays, others are
// ignored until it lifts. The canvas takes no scrolling, pinching or
// double-tap zoom. Escape is the back key.
'use strict';
(function (AH) {
  var active = null;  // id of the pointer that plays
  var first = true;

  function toStage(canvas, e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * 1147 / Math.max(1, r.width), (e.clientY - r.top) * 659 / Math.max(1, r.height)];
  }

  // Full screen and landscape where the browser allows them, on the first touch.
  function settle(e) {
    AH.sound.unlock();
    if (!first) return;
    first = false;
    if (e.pointerType !== 'touch') return;
    var el = document.documentElement;
    var ask = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!ask) return;
    try {
      Promise.resolve(ask.call(el, { navigationUI: 'hide' })).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    } catch (err) { /* not allowed here */ }
  }

  AH.input = {
    attach: function () {
      var canvas = AH.draw.canvas;
      canvas.addEventListener('pointerdown', function (e) {
        settle(e);
        if (active !== null) return;
        active = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* synthetic pointer */ }
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 0, p[0], p[1]);
        e.preventDefault();
      });
      canvas.addEventListener('pointermove', function (e) {
        if (active !== null && e.pointerId !== active) return;
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 1, p[0], p[1]);
      });
      function lift(e) {
        if (e.pointerId !== active) return;
        active = null;
        var p = toStage(canvas, e);
        AH.call('ah_pointer', 2, p[0], p[1]);
        e.preventDefault();
      }
      canvas.addEventListener('pointerup', lift);
      canvas.addEventListener('pointercancel', lift);
      ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'].forEach(function (type) {
        canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
      });
      window.addEventListener('keydown', function (e) {
        AH.sound.unlock();
        if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          e.preventDefault();
          AH.call('ah_back');
        }
      });
    },
  };
})(AH);
