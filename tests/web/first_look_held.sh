#!/usr/bin/env bash
# A room first shown before its pictures are ready, on a page as a player
# opens it on a slow phone: the screen keeps what it showed while the
# pictures are made, the game answers the protocol all along, and the room
# is shown whole once it is ready (or, past the hold's cap, as it is).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const CAP_MS = 1500;
// Every animation frame after the page's own: whether it held, and what
// the screen showed.
const WATCH = `window.watched = [];
(function watch() {
  requestAnimationFrame(function (now) {
    // Only once the game is up: the protocol is not there before.
    if (window.AH && AH.draw && AH.draw.holding && AH.firstFrameAt) {
      window.watched.push({ at: now, holding: AH.draw.holding(), shown: AH.draw.shownFrames, missing: AH.draw.shownMissing,
                            screen: Module.ccall('ah_control', 'string', ['string'], ['get @screen']) });
    }
    watch();
  });
})();`;
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { site, query: 'seed=1', throttle: 4, initScripts: [WATCH] });
    const ctl = (line) => page.evaluate(`Module.ccall('ah_control', 'string', ['string'], [${JSON.stringify(line)}])`).catch(() => '');
    const on = async (screen) => {
      for (let i = 0; i < 600 && (await ctl('get @screen')) !== `ok ${screen}`; ++i) await sleep(50);
      if ((await ctl('get @screen')) !== `ok ${screen}`) throw new Error(`${screen} never came`);
    };
    await on('playPage');
    // Straight on to level 2, before its pictures could be decoded ahead.
    await ctl('tap play_btn');
    await on('levelpage');
    await ctl('tap nextlevel');
    await sleep(300);
    await page.evaluate('window.watched = []');
    const tapped = await ctl('tap coml/comlevel/levl2');
    if (!tapped.startsWith('ok')) throw new Error(`the level's card did not take the tap: ${tapped}`);
    await sleep(CAP_MS + 2500);
    const frames = await page.evaluate('window.watched');
    const first = frames.findIndex((f) => f.holding);
    if (first < 0) throw new Error('the room was shown before its pictures were ready: no frame held');
    let end = first;
    while (end < frames.length && frames[end].holding) ++end;
    if (end === frames.length) throw new Error('the hold never ended');
    const held = frames.slice(first, end);
    // The screen kept what it showed: no frame was shown while holding.
    if (held.some((f) => f.shown !== held[0].shown)) throw new Error('frames were shown during the hold');
    // The game went on: the protocol answered in every held frame, with the level's screen.
    const screens = new Set(held.map((f) => f.screen));
    if ([...screens].some((s) => !s.startsWith('ok '))) throw new Error(`the protocol failed during the hold: ${[...screens]}`);
    const heldMs = frames[end].at - frames[first].at;
    const shown = frames[end];
    if (shown.shown === held[0].shown) throw new Error('the hold ended with nothing shown');
    if (shown.missing && heldMs < CAP_MS - 100) throw new Error(`shown with ${shown.missing} pictures missing after ${Math.round(heldMs)} ms`);
    if (heldMs > CAP_MS + 500) throw new Error(`held for ${Math.round(heldMs)} ms, past the cap`);
    process.stdout.write(`first look held ${held.length} frames (${Math.round(heldMs)} ms), shown with ${shown.missing} pictures missing, screens ${[...screens]}\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('first look held: ' + e.message + '\n'); process.exit(1); });
JS
