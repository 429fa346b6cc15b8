#!/usr/bin/env bash
# On a phone (844 x 390 CSS pixels) a finger reaches a control that is
# smaller than it: a touch that lands just beside the language chooser, on
# nothing, opens it; one well away from it does not, and a touch on a
# control keeps to that control. The chooser's rows are a fingertip tall.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD/build-web" <<'JS'
'use strict';
const fs = require('fs');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const W = 844, H = 390;
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { site, query: 'seed=1' });
    await page.asPhone(W, H);
    await page.send('Page.reload', {});
    const ask = (line) => page.evaluate(`Module.ccall('ah_control', 'string', ['string'], [${JSON.stringify(line)}])`).catch(() => '');
    let screen = '';
    for (let i = 0; i < 1200 && screen !== 'ok playPage'; ++i) { await sleep(50); screen = await ask('get @screen'); }
    if (screen !== 'ok playPage') throw new Error('the menu did not come up');
    await sleep(300);
    const [x, y, w, h] = (await ask('get combobox.bounds')).slice(3).split(' ').map(Number);
    // A touch at CSS pixels `below` under the chooser's middle.
    const touchBelow = async (below) => {
      const cx = (x + w / 2) * W / 1147, cy = (y + h) * H / 659 + below;
      await page.touch(cx, cy);
      await sleep(200);
      return ask('get langbox.visible');
    };
    if (await ask('get langbox.visible') !== 'ok false') throw new Error('the chooser is open before any touch');
    if (await touchBelow(40) !== 'ok false') throw new Error('a touch 40 CSS px away opened the chooser');
    if (await touchBelow(14) !== 'ok true') throw new Error('a touch 14 CSS px beside the chooser did not open it');
    // Every row of the open list is a fingertip tall and wide on the phone.
    for (let n = 1; n <= 22; ++n) {
      const [, , bw, bh] = (await ask(`get langbox/lb${n}.bounds`)).slice(3).split(' ').map(Number);
      const cssW = bw * W / 1147, cssH = bh * H / 659;
      if (cssW < 44 || cssH < 44) throw new Error(`row ${n} is ${cssW.toFixed(1)} x ${cssH.toFixed(1)} CSS px`);
    }
    // A touch on a row of the open chooser picks that row, not its neighbour.
    const [rx, ry, rw, rh] = (await ask('get langbox/lb13.bounds')).slice(3).split(' ').map(Number);
    await page.touch((rx + rw / 2) * W / 1147, (ry + rh / 2) * H / 659);
    await sleep(200);
    if (await ask('get @store.strloc') !== 'ok 13') throw new Error(`a touch on row 13 chose ${await ask('get @store.strloc')}`);
    process.stdout.write('a touch reaches a control beside it, not one far away, and keeps to the control it is on\n');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('touch reach: ' + e.message + '\n'); process.exit(1); });
JS
