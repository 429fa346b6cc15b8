#!/usr/bin/env bash
# On a phone the game goes full screen from a touch and then locks the
# screen in landscape. The touches come through the browser's own input, as
# a finger's would (a tap from page script would lend the page the user
# activation itself), and full screen left is taken again by the next tap.
# Headless Chromium has no orientation lock, so the page meets one that
# holds as a phone's does; what is checked is that it is asked for in full
# screen, in landscape.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A phone's lock: it holds once asked for in full screen.
const PHONE_LOCK = `screen.orientation.lock = function (how) {
  window.locksAsked = (window.locksAsked || []).concat([{ how: how, inFullScreen: !!document.fullscreenElement }]);
  return document.fullscreenElement ? Promise.resolve() : Promise.reject(new DOMException('not full screen', 'SecurityError'));
};`;
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { site, query: 'seed=1' });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: PHONE_LOCK });
    await page.asPhone();
    await page.send('Page.reload', {});
    let up = false;
    for (let i = 0; i < 1200 && !up; ++i) {
      await sleep(50);
      up = await page.evaluate('typeof AH === "object" && AH.firstFrameAt > 0 && !!AH.input').catch(() => false);
    }
    if (!up) throw new Error('the game did not start');
    const state = () => page.evaluate(`({ full: !!document.fullscreenElement, locked: AH.input.locked,
      asked: window.locksAsked || [], active: navigator.userActivation.isActive })`);
    const tap = async (x, y) => {
      await page.touch(x, y);
      for (let i = 0; i < 40; ++i) {
        await sleep(50);
        const s = await state();
        if (s.full && s.locked) return s;
      }
      return state();
    };
    const before = await state();
    if (before.full) throw new Error('full screen before any touch');
    let s = await tap(400, 200);
    if (!s.full) throw new Error('a tap did not take full screen');
    if (!s.locked || !s.asked.some((a) => a.how === 'landscape' && a.inFullScreen))
      throw new Error(`no landscape lock asked for in full screen: ${JSON.stringify(s.asked)}`);
    await page.evaluate('document.exitFullscreen()');
    await sleep(200);
    s = await state();
    if (s.full) throw new Error('full screen could not be left');
    s = await tap(300, 150);
    if (!s.full || !s.locked) throw new Error(`the next tap did not take full screen and the lock again: ${JSON.stringify(s)}`);
    process.stdout.write('full screen from a touch: taken, locked in landscape, and taken again after leaving it\n');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('full screen from a touch: ' + e.message + '\n'); process.exit(1); });
JS
