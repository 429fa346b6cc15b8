// Sound through Web Audio. Browsers keep sound off until the player first
// touches the page, so the context is resumed then; a loop is one buffer
// source looping, which joins without a gap. The effects are fetched and
// decoded as soon as the page starts, so that even the first of each starts
// at the tap; the music is a file of its own, fetched when it first plays.
// Making the audio context takes a slow phone's page a long task (the audio
// device is opened), and nothing is heard before the first touch anyway: it
// is made at that touch, and the files are decoded ahead by an offline
// context, which opens no device; a buffer serves any context.
'use strict';
(function (AH) {
  var audio = null;
  var decoder = null;
  var madeNow;
  var made = new Promise(function (ok) { madeNow = ok; });  // kept once the context is made
  var DECODE_RATE = 48000;  // the rate of most phones' output: the buffers need no resampling there
  var buffers = new Map();  // url -> Promise<AudioBuffer>
  var ready = new Map();    // url -> AudioBuffer, once decoded
  var playing = [];
  var effects = new Map();  // url -> the source playing that effect now
  var generation = 0;       // bumped by stopAll: sounds still decoding then stay silent
  var active = true;
  // An effect whose file is not decoded yet plays when it is, unless the
  // moment has passed: a sound long after its tap answers nothing.
  var LATEST_MS = 150;

  function makeContext() {
    if (!audio) {
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      audio = new Ctx({ latencyHint: 'interactive' });
      madeNow(audio);
    }
    return audio;
  }
  function decoding() {
    if (!decoder) {
      var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      try { decoder = Offline ? new Offline(1, 1, DECODE_RATE) : null; } catch (e) { decoder = null; }
      if (!decoder) decoder = makeContext();
    }
    return decoder;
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
        return new Promise(function (ok, fail) { decoding().decodeAudioData(bytes, ok, fail); });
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
    if (!decoding()) return;
    AH.turnShown.then(function () { return fetch('sound/effects.json'); }).then(function (r) {
      if (!r.ok) throw new Error('sound/effects.json: ' + r.status);
      return r.json();
    }).then(function (names) {
      names.forEach(function (name) {
        bufferOf('sound/fx_' + name + '.ogg').catch(function (e) { console.warn('afterhours: ' + e); });
      });
    }).catch(function (e) { console.warn('afterhours: no sound effects: ' + e); });
  }

  AH.sound = {
    // Before the first touch, the music starts at that touch.
    play: function (file, loops) {
      if (!decoding()) return;
      var asked = generation;
      Promise.all([bufferOf(urlOf(file)), made]).then(function (got) {
        if (asked !== generation) return;
        start(got[0], loops);
      }, function (e) { console.warn('afterhours: cannot play ' + file + ': ' + e); });
    },
    // Before the first touch nothing is heard: an effect then is none.
    effect: function (file) {
      if (!audio || !active) return;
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
      var c = makeContext();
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
