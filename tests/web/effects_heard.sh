#!/usr/bin/env bash
# The sound effects in the page as a player has it (its own frame loop, real
# pointer events on the canvas): every effect is fetched and decoded before
# the first tap; a tap starts its effect while the browser still handles
# the tap's event, from a buffer decoded ahead; the same effect again stops
# the one playing rather than doubling it; the options' sound button
# silences them and brings them back; a page sent to the background stops
# what plays and suspends its audio. Prints the delay from the tap to the
# effect's first samples leaving the browser's mixer.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Watches the page's Web Audio from before its scripts run: which file
// each decoded buffer came from, every source started and stopped.
const WATCH = `(function () {
  var fx = window.__fx = { decoded: [], sources: [], taps: [] };
  var arrayBuffer = Response.prototype.arrayBuffer;
  Response.prototype.arrayBuffer = function () {
    var url = this.url;
    return arrayBuffer.call(this).then(function (b) { b.__url = url; return b; });
  };
  var decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ok, fail) {
    var url = bytes.__url;
    return decode.call(this, bytes, function (buffer) {
      buffer.__url = url;
      fx.decoded.push(url);
      if (ok) ok(buffer);
    }, fail);
  };
  var start = AudioBufferSourceNode.prototype.start, stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.start = function () {
    this.__record = { url: this.buffer && this.buffer.__url, at: performance.now(), stopped: false,
      quantum: 128 / this.context.sampleRate * 1000,
      base: (this.context.baseLatency || 0) * 1000, output: (this.context.outputLatency || 0) * 1000 };
    fx.sources.push(this.__record);
    return start.apply(this, arguments);
  };
  AudioBufferSourceNode.prototype.stop = function () {
    if (this.__record) this.__record.stopped = true;
    return stop.apply(this, arguments);
  };
  window.addEventListener('pointerup', function (e) { fx.taps.push(e.timeStamp); }, true);
})();`;

(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { site, query: 'seed=1' });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: WATCH });
    await page.send('Page.reload', { ignoreCache: true });
    const ctl = (line) => page.evaluate(`Module.ccall('ah_control', 'string', ['string'], [${JSON.stringify(line)}])`);
    const fx = () => page.evaluate('window.__fx');
    for (let i = 0; i < 1200; ++i) {
      const s = await page.evaluate('typeof AH === "object" && AH.call && !AH.failed ? Module.ccall("ah_control", "string", ["string"], ["get @screen"]) : ""').catch(() => '');
      if (s === 'ok playPage') break;
      await sleep(50);
    }
    if (await ctl('get @screen') !== 'ok playPage') throw new Error('the menu did not come up');

    const names = JSON.parse(fs.readFileSync(path.join(site, 'sound', 'effects.json'), 'utf8'));
    const effectSources = async () => (await fx()).sources.filter((s) => /\/fx_/.test(s.url || ''));
    const named = (s) => path.basename(s.url || '?', '.ogg').replace(/^fx_/, '');
    for (let i = 0; i < 100 && (await fx()).decoded.filter((u) => /\/fx_/.test(u)).length < names.length; ++i) await sleep(50);
    const decoded = new Set((await fx()).decoded.map((u) => path.basename(u || '', '.ogg').replace(/^fx_/, '')));
    const missing = names.filter((n) => !decoded.has(n));
    if (missing.length) throw new Error(`not decoded ahead of the first tap: ${missing.join(', ')}`);

    const delays = [];
    // A press and a release on `target`, as a mouse makes them, once any
    // advert that the game put over it is closed.
    // The options' buttons lie partly under the advert banner: those are
    // tapped through the protocol, which finds a point the banner leaves
    // free and goes through the same input path from there on.
    async function tap(target) {
      for (const ad of ['adverts/advert/close_btn', 'adverts/interstitial/close_btn'])
        if (await ctl(`hittable ${ad}`) === 'ok true') await ctl(`tap ${ad}`);
      if (/^options/.test(target)) {
        const a = await ctl(`tap ${target}`);
        if (a !== 'ok') throw new Error(`tap ${target}: ${a}`);
        return;
      }
      // The middle of what it draws, or of its box for an area that draws nothing.
      let b = (await ctl(`get ${target}.drawn`)).split(' ');
      if (b[0] !== 'ok' || !(Number(b[3]) > 0)) b = (await ctl(`get ${target}.bounds`)).split(' ');
      if (b[0] !== 'ok') throw new Error(`no ${target} to tap: ${b.join(' ')}`);
      const [x, y, w, h] = b.slice(1).map(Number);
      const r = await page.evaluate('(function () { var r = AH.draw.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()');
      const px = r[0] + (x + w / 2) * r[2] / 1147, py = r[1] + (y + h / 2) * r[3] / 659;
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: px, y: py });
      await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: px, y: py, button: 'left', buttons: 1, clickCount: 1 });
      await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: px, y: py, button: 'left', buttons: 0, clickCount: 1 });
      await sleep(30);
    }
    // The tap must start `want` within the handling of its own release.
    async function tapHeard(target, want) {
      const before = (await effectSources()).length;
      await tap(target);
      const state = await fx();
      const started = (await effectSources()).slice(before);
      if (!started.length || named(started[0]) !== want)
        throw new Error(`${target}: expected ${want} to start, started ${started.map(named).join(', ') || 'nothing'}` +
          ` (the game heard: ${await ctl('get @platform.sounds')}; ${await ctl(`hittable ${target}`)})`);
      if (/^options/.test(target)) return;
      const up = state.taps[state.taps.length - 1];
      // The two clocks are coarse to a fraction of a millisecond: a start
      // they put before its tap is one at the tap.
      const handled = Math.max(0, started[0].at - up);
      if (handled > 16) throw new Error(`${target}: ${want} started ${handled.toFixed(1)} ms after the tap's event`);
      delays.push({ handled, mixer: started[0].quantum + started[0].base + started[0].output, ...started[0] });
    }

    await tapHeard('play_btn', 'click');
    await tapHeard('nextlevel', 'page');
    await sleep(1200);
    await tapHeard('prevlevel', 'page');
    await sleep(1200);
    await tapHeard('nextlevel', 'page');
    await sleep(1200);
    await tapHeard('coml/comlevel/levl1', 'click');
    await sleep(300);
    await tapHeard('@level/bg1_hit1', 'zoom_in');
    await tapHeard('@level/bck_btn', 'zoom_out');

    // The same effect twice: the first is stopped as the second starts.
    await page.evaluate(`AH.sound.effect('/assets/sound/fx_select.ogg'); AH.sound.effect('/assets/sound/fx_select.ogg')`);
    const selects = (await effectSources()).filter((s) => named(s) === 'select');
    if (selects.length !== 2 || !selects[0].stopped || selects[1].stopped)
      throw new Error(`an effect started again doubled: ${JSON.stringify(selects)}`);

    // The options' sound button: nothing starts while it shows silence.
    await tapHeard('options', 'click');
    await sleep(700);
    let before = (await effectSources()).length;
    await tap('optionsPanel/sound');
    if (await ctl('get optionsPanel/sound.frame') !== 'ok 2') throw new Error('the sound button did not turn to silence');
    await tap('optionsPanel/closeOp');
    await sleep(700);
    await tap('@level/bg1_hit1');
    await tap('@level/bck_btn');
    let after = await effectSources();
    if (after.length !== before) throw new Error(`heard while muted: ${after.slice(before).map(named).join(', ')}`);
    await tap('options');
    await sleep(700);
    await tapHeard('optionsPanel/sound', 'click');
    await tapHeard('optionsPanel/closeOp', 'click');
    await sleep(700);

    // Sent to the background: what plays stops and the audio is suspended;
    // back in front, it runs again.
    await tap('@level/bg1_hit2');
    const playing = (await effectSources()).slice(-1)[0];
    await page.evaluate(`Object.defineProperty(document, 'visibilityState', { configurable: true, get: function () { return 'hidden'; } });
      document.dispatchEvent(new Event('visibilitychange'))`);
    await sleep(200);
    const hidden = await fx();
    const last = hidden.sources.filter((s) => s.at === playing.at)[0];
    if (!last || !last.stopped) throw new Error(`${named(playing)} still played in the background`);
    const suspended = await page.evaluate('AH.sound.state()');
    if (suspended !== 'suspended') throw new Error(`the audio went on in the background (${suspended})`);
    before = (await effectSources()).length;
    await tap('@level/bck_btn');
    after = await effectSources();
    if (after.length !== before) throw new Error(`heard in the background: ${after.slice(before).map(named).join(', ')}`);
    await page.evaluate(`Object.defineProperty(document, 'visibilityState', { configurable: true, get: function () { return 'visible'; } });
      document.dispatchEvent(new Event('visibilitychange'))`);
    await sleep(200);
    const resumed = await page.evaluate('AH.sound.state()');
    if (resumed !== 'running') throw new Error(`the audio did not come back in front (${resumed})`);
    await tapHeard('@level/bg1_hit3', 'zoom_in');

    const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
    const handled = median(delays.map((d) => d.handled));
    const mixer = median(delays.map((d) => d.mixer));
    const d0 = delays[0];
    process.stdout.write(`effects heard: ${names.length} decoded ahead; over ${delays.length} taps, tap to start() ` +
      `median ${handled.toFixed(2)} ms, worst ${Math.max(...delays.map((d) => d.handled)).toFixed(2)} ms; ` +
      `then the mixer: render quantum ${d0.quantum.toFixed(2)} ms + baseLatency ${d0.base.toFixed(2)} ms + ` +
      `outputLatency ${d0.output.toFixed(2)} ms; tap to the mixer's output about ${(handled + mixer).toFixed(1)} ms` +
      '\n');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('effects heard: ' + e.message + '\n'); process.exit(1); });
JS
