// Sound through Web Audio. Browsers keep sound off until the player first
// touches the page, so the context is resumed then; a loop is one buffer
// source looping, which joins without a gap. The effects are fetched and
// decoded as soon as the page starts, so that even the first of each starts
// at the tap; the music is a file of its own, fetched when it first plays.
'use strict';
(function (AH) {
  var audio = null;
  var buffers = new Map();  // url -> Promise<AudioBuffer>
  var ready = new Map();    // url -> AudioBuffer, once decoded
  var playing = [];
  var effects = new Map();  // url -> the source playing that effect now
  var generation = 0;       // bumped by stopAll: sounds still decoding then stay silent
  var active = true;
  // An effect whose file is not decoded yet plays when it is, unless the
  // moment has passed: a sound long after its tap answers nothing.
  var LATEST_MS = 150;

  function context() {
    if (!audio) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      audio = new Ctx({ latencyHint: 'interactive' });
    }
    return audio;
  }

  // The game names files under its asset folder; they lie beside the page.
  function urlOf(file) { return file.replace(/^\/assets\//, ''); }

  function bufferOf(url) {
    var p = buffers.get(url);
    if (!p) {
      p = fetch(url).then(function (r) {
        if (!r.ok) throw new Error(url + ': ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        return new Promise(function (ok, fail) { context().decodeAudioData(bytes, ok, fail); });
      }).then(function (buffer) {
        ready.set(url, buffer);
        return buffer;
      });
      buffers.set(url, p);
    }
    return p;
  }

  function start(buffer, loops) {
    var src = audio.createBufferSource();
    src.buffer = buffer;
    src.connect(audio.destination);
    if (loops < 0 || loops > 1) src.loop = true;
    src.start();
    if (loops > 1) src.stop(audio.currentTime + buffer.duration * loops);
    playing.push(src);
    src.onended = function () { var i = playing.indexOf(src); if (i >= 0) playing.splice(i, 1); };
    return src;
  }

  function startEffect(url, buffer) {
    // Once at a time: the same effect again starts over instead of doubling.
    var previous = effects.get(url);
    if (previous) { try { previous.stop(); } catch (e) { /* already ended */ } }
    var src = start(buffer, 1);
    effects.set(url, src);
    src.addEventListener('ended', function () { if (effects.get(url) === src) effects.delete(url); });
  }

  function preloadEffects() {
    if (!context()) return;
    fetch('sound/effects.json').then(function (r) {
      if (!r.ok) throw new Error('sound/effects.json: ' + r.status);
      return r.json();
    }).then(function (names) {
      names.forEach(function (name) {
        bufferOf('sound/fx_' + name + '.ogg').catch(function (e) { console.warn('afterhours: ' + e); });
      });
    }).catch(function (e) { console.warn('afterhours: no sound effects: ' + e); });
  }

  AH.sound = {
    play: function (file, loops) {
      if (!context()) return;
      var asked = generation;
      bufferOf(urlOf(file)).then(function (buffer) {
        if (asked !== generation) return;
        start(buffer, loops);
      }, function (e) { console.warn('afterhours: cannot play ' + file + ': ' + e); });
    },
    effect: function (file) {
      if (!context() || !active) return;
      var url = urlOf(file);
      var buffer = ready.get(url);
      if (buffer) { startEffect(url, buffer); return; }
      var asked = generation, at = performance.now();
      bufferOf(url).then(function (b) {
        if (asked === generation && active && performance.now() - at <= LATEST_MS) startEffect(url, b);
      }, function (e) { console.warn('afterhours: cannot play ' + file + ': ' + e); });
    },
    stopEffects: function () {
      effects.forEach(function (s) { try { s.stop(); } catch (e) { /* already ended */ } });
      effects.clear();
    },
    stopAll: function () {
      ++generation;
      effects.clear();
      playing.splice(0).forEach(function (s) { try { s.stop(); } catch (e) { /* already ended */ } });
    },
    // The first touch or key: the moment browsers let sound start.
    unlock: function () {
      var c = context();
      if (c && c.state === 'suspended' && active) c.resume();
    },
    // 'running', 'suspended' (in the background, or before the first touch) or 'none'.
    state: function () { return audio ? audio.state : 'none'; },
    setActive: function (on) {
      active = on;
      if (!audio) return;
      if (on) audio.resume(); else audio.suspend();
    },
  };
  preloadEffects();
})(AH);
