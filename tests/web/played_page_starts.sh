#!/usr/bin/env bash
# The page as a player opens it (no test mode: its own frame loop, the
# assets unpacked from the pack, the Latin faces first and the others after
# the first screen) draws the loading screen whole, plays on into the menu,
# and has every face once the menu is up.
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
  const problems = [];
  try {
    const page = await GamePage.open(browser, {
      site, query: 'seed=1',
      onConsole: (type, text) => { if (type === 'warning' || type === 'error') problems.push(text); },
    });
    const state = () => page.evaluate(`typeof AH !== "object" || !AH.call ? null : {
      failed: !!AH.failed, firstFrameAt: AH.firstFrameAt,
      screen: Module.ccall('ah_control', 'string', ['string'], ['get @screen']),
      faces: (function () {
        var loaded = new Set();
        document.fonts.forEach(function (f) { if (f.status === 'loaded') loaded.add(f.family.replace(/"/g, '')); });
        return ['AH Sans', 'AH Arabic', 'AH Hebrew', 'AH Devanagari', 'AH CJK'].filter(function (f) { return !loaded.has(f); });
      })() }`).catch(() => null);
    let s = null;
    for (let i = 0; i < 1200; ++i) {
      s = await state();
      if (s && (s.failed || s.screen === 'ok playPage')) break;
      await sleep(50);
    }
    if (!s) throw new Error('the game did not start');
    if (s.failed) throw new Error('the page says the game failed to start');
    if (!s.firstFrameAt) throw new Error('no frame showed the loading screen whole');
    if (s.screen !== 'ok playPage') throw new Error(`the loading screen did not lead to the menu: ${s.screen}`);
    if (s.faces.length) throw new Error(`faces missing once the menu is up: ${s.faces.join(', ')}`);
    if (problems.length) throw new Error(`the page warned: ${problems.join(' | ')}`);
    process.stdout.write(`played page starts: first whole frame at ${Math.round(s.firstFrameAt)} ms, menu reached\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('played page: ' + e.message + '\n'); process.exit(1); });
JS
