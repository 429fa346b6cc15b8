#!/usr/bin/env bash
# What the player sees is what the protocol's screenshot shows. The page
# shows large pictures under the canvas, placed by the compositor, and makes
# sharp rasters off its thread, cut on the picture's own pixels; the page as
# the browser composes it must still be the screenshot (every picture drawn
# on the canvas, exact), up to rounding: in level 2's hall at rest, in the
# 12x close-up of its safe once the sharp rasters have come in, and back in
# the hall. The large pictures must really be under the canvas there, or
# the comparison would prove nothing.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
NODE_PATH=$PWD/tools node - "$PWD" <<'JS'
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const root = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { site: path.join(root, 'build-web'), query: 'control&seed=1' });
    await page.ready();
    const script = fs.readFileSync(path.join(root, 'tests/scripts/level2_walkthrough.ahs'), 'utf8').split('\n')
      .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
    for (let at = 0; !script[at].startsWith('tap @level/hit1'); ++at) {
      const r = await page.run(script[at]);
      if (!r.answer.startsWith('ok')) throw new Error(`${script[at]}: ${r.answer}`);
    }
    const frames = (n) => page.evaluate(`(function () { for (var i = 0; i < ${n}; ++i) {
      Module.ccall('ah_control', 'string', ['string'], ['wait 17']); AH.call('ah_draw'); } return 1; })()`);
    // The composed page against the screenshot: the share of pixels that
    // differ by more than rounding, and the mean difference.
    const compare = async () => {
      await frames(1);
      const under = await page.evaluate('document.querySelectorAll("#under canvas").length');
      const composed = (await page.send('Page.captureScreenshot', { format: 'png' })).data;
      const shot = await page.evaluate('AH.draw.shot()');
      await frames(1);  // the screenshot drew every picture on the canvas; a frame puts them back
      const d = await page.evaluate(`(async function () {
        async function pixels(b64) {
          var img = new Image(); img.src = 'data:image/png;base64,' + b64; await img.decode();
          var c = document.createElement('canvas'); c.width = 1147; c.height = 659;
          var g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, 1147, 659).data;
        }
        var p = await pixels(${JSON.stringify(composed)}), q = await pixels(${JSON.stringify(shot)}), sum = 0, off = 0;
        for (var i = 0; i < p.length; i += 4) {
          var d = Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
          sum += d; if (d > 48) ++off;
        }
        return { mean: sum / (p.length / 4), off: off / (p.length / 4) };
      })()`);
      return { under, ...d };
    };
    const expectSame = async (where) => {
      // Sharp rasters come in off the page's thread: the comparison waits
      // for them, since the screenshot would make any still missing itself.
      for (let i = 0; i < 100; ++i) {
        await frames(1);
        if (await page.evaluate('AH.draw.making()') === 0) break;
        await sleep(100);
      }
      const c = await compare();
      if (!c.under) throw new Error(`${where}: no picture was shown under the canvas`);
      if (c.off >= 0.0005 || c.mean >= 0.5)
        throw new Error(`${where}: the page differs from the screenshot: ${(c.off * 100).toFixed(2)} % of pixels, mean ${c.mean.toFixed(2)}`);
      process.stdout.write(`${where}: ${c.under} pictures under the canvas, ${(c.off * 100).toFixed(3)} % of pixels off, mean ${c.mean.toFixed(3)}\n`);
    };
    await frames(30);
    await expectSame('hall');
    let r = await page.run('tap @level/hit8');
    if (!r.answer.startsWith('ok')) throw new Error(`tap @level/hit8: ${r.answer}`);
    await frames(90);
    await expectSame('close-up of the safe');
    r = await page.run('tap @level/pback_btn');
    if (!r.answer.startsWith('ok')) throw new Error(`tap @level/pback_btn: ${r.answer}`);
    await frames(90);
    await expectSame('hall again');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('shown as shot: ' + e.message + '\n'); process.exit(1); });
JS
