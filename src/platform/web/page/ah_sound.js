// Sound through Web Audio. Browsers keep sound off until the player first
// touches the page, so the context is resumed then; a loop is one buffer
// source looping, which joins without a gap.
'use strict';
(function (AH) {
  var audio = null;
  var buffers = new Map();  // file -> Promise<AudioBuffer>
  var playing = [];
  var generation = 0;       // bumped by stopAll: sounds still decoding then stay silent
  var active = true;

  function context() {
    if (!audio) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      audio = new Ctx();
    }
    return audio;
  }

  function bufferOf(file) {
    var p = buffers.get(file);
    if (!p) {
      // The music is not in the pack, which the first screen waits for: it
      // is a file of its own beside the page, fetched when first played.
      var url = file.replace(/^\/assets\//, '');
      p = fetch(url).then(function (r) {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        return new Promise(function (ok, fail) { context().decodeAudioData(bytes, ok, fail); });
      });
      buffers.set(file, p);
    }
    return p;
  }

  AH.sound = {
    play: function (file, loops) {
      if (!context()) return;
      var asked = generation;
      bufferOf(file).then(function (buffer) {
        if (asked !== generation) return;
        var src = audio.createBufferSource();
        src.buffer = buffer;
        src.connect(audio.destination);
        if (loops < 0 || loops > 1) src.loop = true;
        src.start();
        if (loops > 1) src.stop(audio.currentTime + buffer.duration * loops);
        playing.push(src);
        src.onended = function () { var i = playing.indexOf(src); if (i >= 0) playing.splice(i, 1); };
      }, function (e) { console.warn('afterhours: cannot play ' + file + ': ' + e); });
    },
    stopAll: function () {
      ++generation;
      playing.splice(0).forEach(function (s) { try { s.stop(); } catch (e) { /* already ended */ } });
    },
    // The first touch or key: the moment browsers let sound start.
    unlock: function () {
      var c = context();
      if (c && c.state === 'suspended' && active) c.resume();
    },
    setActive: function (on) {
      active = on;
      if (!audio) return;
      if (on) audio.resume(); else audio.suspend();
    },
  };
})(AH);
