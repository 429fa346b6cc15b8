// The page under test: the automation protocol, one line at a time, with the
// clock moving only when a line says so (as `afterhours --control`). A
// driver such as tools/web-control calls AH.run(line) and gets the answer,
// and for `shot` the PNG of the canvas to write.
'use strict';
(function (AH) {
  var readyResolve;
  AH.ready = new Promise(function (ok) { readyResolve = ok; });

  // Every picture decoded first, so that hit testing sees the same shapes
  // as the desktop from the first command on.
  AH.controlReady = function () {
    AH.art.decodeAll().then(function () { AH.isReady = true; readyResolve(true); });
  };

  AH.run = function (line) {
    return AH.ready.then(function () {
      var answer = Module.ccall('ah_control', 'string', ['string'], [line]);
      var shot = Module.ccall('ah_take_shot', 'string', [], []);
      var quit = !!AH.call('ah_quit_asked');
      if (!shot) return { answer: answer, quit: quit };
      return AH.draw.shot().then(function (png) { return { answer: answer, quit: quit, shot: shot, png: png }; });
    });
  };

  // Frames as a player's would be, for measuring: `ms` of play, then a draw,
  // and the canvas made up from it (it draws lazily, when shown or read).
  // The time to the end of the draw calls, and to the canvas made up.
  AH.timedFrame = function (ms) {
    var t0 = performance.now();
    Module.ccall('ah_control', 'string', ['string'], ['wait ' + ms]);
    AH.call('ah_draw');
    var t1 = performance.now();
    AH.draw.canvas.getContext('2d').getImageData(0, 0, 1, 1);
    return [t1 - t0, performance.now() - t0];
  };

  // Frames at the browser's own pace, as the page plays outside the test
  // mode: each animation frame moves the clock by the time since the last
  // and draws. The times between frames, the compositor's work included:
  // a frame the page or the compositor could not make in time shows as a
  // longer one.
  AH.paced = function (n) {
    return new Promise(function (done) {
      var times = [], last = 0;
      function tick(now) {
        if (last) {
          times.push(now - last);
          Module.ccall('ah_control', 'string', ['string'], ['wait ' + Math.min(100, now - last)]);
          AH.call('ah_draw');
        }
        last = now;
        if (times.length < n) requestAnimationFrame(tick);
        else done(times);
      }
      requestAnimationFrame(tick);
    });
  };
})(AH);
