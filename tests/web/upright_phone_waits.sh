#!/usr/bin/env bash
# A phone held upright shows the turn screen before the page fetches the
# game's module and packs, so that they do not hold that screen up; the game
# still loads behind it and is there once the phone is turned. A phone held
# on its side fetches them with the page's first bytes, as its scripts run.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// When the page first painted, and when its fetches of the game began, by
// the page's own clock.
const TIMES = `(function () {
  var at = function (name) {
    var e = performance.getEntriesByType('resource').filter(function (r) { return r.name.endsWith('/' + name); })[0];
    return e ? e.startTime : -1;
  };
  var paint = performance.getEntriesByType('paint').filter(function (p) { return p.name === 'first-paint'; })[0];
  var nav = performance.getEntriesByType('navigation')[0];
  return { paint: paint ? paint.startTime : -1, wasm: at('afterhours.wasm'), pack: at('afterhours.data'),
           parsed: nav ? nav.domContentLoadedEventStart : -1,
           turn: getComputedStyle(document.getElementById('turn')).display, first: AH.firstFrameAt };
})()`;

async function visit(browser, width, height, angle) {
  const page = await GamePage.open(browser, { site, query: 'seed=1' });
  await page.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: 3, mobile: true,
    screenOrientation: { type: angle ? 'landscapePrimary' : 'portraitPrimary', angle } });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
  await page.send('Page.reload', {});
  let t = null;
  for (let i = 0; i < 1500; ++i) {
    await sleep(20);
    t = await page.evaluate(`typeof AH === "object" && AH.firstFrameAt > 0 ? ${TIMES} : null`).catch(() => null);
    if (t) break;
  }
  await page.close();
  return t;
}

(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const upright = await visit(browser, 390, 844, 0);
    if (!upright) throw new Error('held upright, the game never loaded behind the turn screen');
    if (upright.turn === 'none') throw new Error('held upright, the turn screen is not shown');
    if (upright.paint < 0 || upright.wasm < 0 || upright.pack < 0) throw new Error(`held upright: ${JSON.stringify(upright)}`);
    if (upright.wasm < upright.paint || upright.pack < upright.paint)
      throw new Error(`held upright, the game was fetched before the turn screen was shown: ${JSON.stringify(upright)}`);
    const lying = await visit(browser, 844, 390, 90);
    if (!lying) throw new Error('held on its side, the game never loaded');
    if (lying.turn !== 'none') throw new Error('held on its side, the turn screen is shown');
    // Asked for as the page's scripts run, before the document is even
    // parsed, let alone painted: it waits for nothing.
    if (!(lying.wasm >= 0 && lying.parsed > 0 && lying.wasm <= lying.parsed))
      throw new Error(`held on its side, the game was not fetched with the first bytes: ${JSON.stringify(lying)}`);
    process.stdout.write(`upright phone waits: module asked for ${(upright.wasm - upright.paint).toFixed(0)} ms after the ` +
      `turn screen's first paint, game up at ${upright.first.toFixed(0)} ms; on its side asked for at ${lying.wasm.toFixed(0)} ms\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('upright phone: ' + e.message + '\n'); process.exit(1); });
JS
