#!/usr/bin/env bash
# A frame that throws does not end the game: the frames go on (the loading
# screen still leads to the menu), and the fault is said once, in the
# console and on the page, though it comes back on the next frames. The
# page says it in the language the player chose in an earlier visit, one
# written from right to left here.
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
  const startUp = async (page) => {
    let up = false;
    for (let i = 0; i < 1200 && !up; ++i) {
      await sleep(20);
      up = await page.evaluate('typeof AH === "object" && AH.firstFrameAt > 0').catch(() => false);
    }
    if (!up) throw new Error('the game did not start');
  };
  const ctl = (page, line) => page.evaluate(`Module.ccall('ah_control', 'string', ['string'], [${JSON.stringify(line)}])`);
  const menu = async (page) => {
    let s = '';
    for (let i = 0; i < 600 && s !== 'ok playPage'; ++i) { await sleep(50); s = await ctl(page, 'get @screen'); }
    return s;
  };
  try {
    // The first visit: Hebrew chosen on the menu, and kept.
    const first = await GamePage.open(browser, { site, query: 'seed=1' });
    await startUp(first);
    if (await menu(first) !== 'ok playPage') throw new Error('the first visit did not reach the menu');
    for (const line of ['tap combobox', 'tap langbox/lb20']) {
      const r = await ctl(first, line);
      if (r !== 'ok') throw new Error(`${line}: ${r}`);
    }
    const kept = await ctl(first, 'get @store.strloc');
    if (kept !== 'ok 20') throw new Error(`the language chosen was not kept: ${kept}`);
    await first.close();

    const page = await GamePage.open(browser, {
      site, query: 'seed=1', onConsole: (type, text) => { if (type === 'error') errors.push(text); } });
    await startUp(page);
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
    const s = await menu(page);
    const st = await page.evaluate(`(function (n) {
      return { thrown: window.thrown, after: window.framesAfter, notice: !!n && getComputedStyle(n).display !== 'none',
               text: n ? n.textContent : '', dir: n ? getComputedStyle(n).direction : '' };
    })(document.getElementById('fault'))`);
    if (st.thrown < 3) throw new Error(`the frames stopped after ${st.thrown} that threw`);
    if (st.after < 10) throw new Error(`only ${st.after} frames after the faults`);
    if (s !== 'ok playPage') throw new Error(`the loading screen did not lead to the menu after the faults: ${s}`);
    const told = errors.filter((e) => /a broken frame/.test(e));
    if (told.length !== 1) throw new Error(`the fault was said ${told.length} times in the console: ${errors.join(' | ')}`);
    if (!st.notice) throw new Error('the page shows no notice of the fault');
    const hebrew = 'משהו השתבש. המשחק ממשיך; אם הוא לא פועל כראוי, טען מחדש את הדף.';
    if (st.text !== hebrew) throw new Error(`the notice is not in the language chosen: ${st.text}`);
    if (st.dir !== 'rtl') throw new Error(`the Hebrew notice runs ${st.dir}`);
    process.stdout.write(`a frame that throws: ${st.after} frames after three faults, said once in Hebrew, menu reached\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('frame fault: ' + e.message + '\n'); process.exit(1); });
JS
