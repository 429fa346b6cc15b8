#!/usr/bin/env bash
# A frame that throws does not end the game: the frames go on (the loading
# screen still leads to the menu), and the fault is said once, in the
# console and on the page, though it comes back on the next frames.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  const errors = [];
  try {
    const page = await GamePage.open(browser, {
      site, query: 'seed=1', onConsole: (type, text) => { if (type === 'error') errors.push(text); } });
    let up = false;
    for (let i = 0; i < 1200 && !up; ++i) {
      await sleep(20);
      up = await page.evaluate('typeof AH === "object" && AH.firstFrameAt > 0').catch(() => false);
    }
    if (!up) throw new Error('the game did not start');
    // The next three frames throw, as a fault deep in the game would.
    await page.evaluate(`(function () {
      var real = Module._ah_frame;
      window.framesAfter = 0; window.thrown = 0;
      Module._ah_frame = function (ms) {
        if (window.thrown < 3) { ++window.thrown; throw new Error('a broken frame'); }
        ++window.framesAfter;
        return real(ms);
      };
    })()`);
    const screen = () => page.evaluate(`Module.ccall('ah_control', 'string', ['string'], ['get @screen'])`);
    let s = '';
    for (let i = 0; i < 600 && s !== 'ok playPage'; ++i) { await sleep(50); s = await screen(); }
    const st = await page.evaluate(`({ thrown: window.thrown, after: window.framesAfter,
      notice: (function (n) { return !!n && getComputedStyle(n).display !== 'none'; })(document.getElementById('fault')) })`);
    if (st.thrown < 3) throw new Error(`the frames stopped after ${st.thrown} that threw`);
    if (st.after < 10) throw new Error(`only ${st.after} frames after the faults`);
    if (s !== 'ok playPage') throw new Error(`the loading screen did not lead to the menu after the faults: ${s}`);
    const told = errors.filter((e) => /a broken frame/.test(e));
    if (told.length !== 1) throw new Error(`the fault was said ${told.length} times in the console: ${errors.join(' | ')}`);
    if (!st.notice) throw new Error('the page shows no notice of the fault');
    process.stdout.write(`a frame that throws: ${st.after} frames after three faults, said once, menu reached\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('frame fault: ' + e.message + '\n'); process.exit(1); });
JS
