#!/usr/bin/env bash
# A player who comes back gets the new build. The site is served as a web
# server would (tools/web-serve, on localhost where the offline worker
# runs); a first visit plays the first build and keeps it offline; then the
# site is built again with a changed page, and after one reload the page
# plays the second build, the first build's offline copy is gone, and the
# second one plays with the server stopped.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/afterhours.wasm ] || tools/web-build >&2
work=$(mktemp -d)
server=
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
mkdir -p "$work/site"
(cd build-web && tar -c --exclude='./.*' .) | tar -x -C "$work/site"
port=$((20000 + RANDOM % 20000))
tools/web-serve --dir "$work/site" --port "$port" > "$work/serve.log" &
server=$!
for _ in $(seq 200); do grep -q served "$work/serve.log" && break; sleep 0.1; done

# The site built again: the page changed, the worker and its list made anew
# as the build makes them.
rebuild() {
  sed -i 's|<title>|<meta name="afterhours-build" content="second">\n<title>|' "$work/site/index.html"
  page_files=$(node -e 'const l = require(process.argv[1]).files.map((f) => (f === "./" ? "index.html" : f)); process.stdout.write(l.join(","))' "$work/site/files.json")
  cmake -DSITE="$work/site" "-DFILES=$page_files" -DTEMPLATE=src/platform/web/page/sw.js.in -P src/platform/web/SiteList.cmake
}
export -f rebuild
export work

NODE_PATH=$PWD/tools node - "http://localhost:$port/" "$server" <<'JS'
'use strict';
const fs = require('fs');
const { execFileSync } = require('child_process');
const { Browser, GamePage, freshProfile } = require('web-cdp.js');
const [url, server] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
(async () => {
  const profile = freshProfile();
  const browser = await Browser.launch({ profile });
  try {
    const page = await GamePage.open(browser, { url });
    const state = () => page.evaluate(`typeof AH !== "object" ? null : (async function () {
      var names = await caches.keys();
      return { started: AH.firstFrameAt > 0, failed: !!AH.failed, offline: !!navigator.serviceWorker.controller,
               second: !!document.querySelector('meta[name="afterhours-build"]'),
               kept: names.filter(function (n) { return n.indexOf('afterhours-') === 0; }) };
    })()`).catch(() => null);
    const until = async (what, ok, seconds = 90) => {
      let s = null;
      for (let i = 0; i < seconds * 10; ++i) {
        s = await state();
        if (s && s.failed) throw new Error(`${what}: the game did not start`);
        if (s && ok(s)) return s;
        await sleep(100);
      }
      throw new Error(`${what}: not so within ${seconds} s: ${JSON.stringify(s)}`);
    };
    const version = () => 'afterhours-' + JSON.parse(fs.readFileSync(`${process.env.work}/site/files.json`, 'utf8')).version;

    const first = await until('first visit kept offline', (s) => s.started && s.offline && s.kept.length === 1);
    if (first.second) throw new Error('the first visit played a build not made yet');
    if (first.kept[0] !== version()) throw new Error(`the first build is kept as ${first.kept[0]}, not ${version()}`);

    execFileSync('bash', ['-c', 'rebuild'], { stdio: 'inherit' });
    const second = version();
    await page.send('Page.reload', {});
    const now = await until('the second build after one reload', (s) => s.started && s.second && s.kept.length === 1 && s.kept[0] === second);

    process.kill(Number(server));
    await sleep(300);
    await page.send('Page.reload', {});
    await until('the second build offline', (s) => s.started && s.second);
    process.stdout.write(`a new build reaches a returning player: ${now.kept[0]} kept alone, played offline too\n`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { process.stderr.write('new build: ' + e.message + '\n'); process.exit(1); });
JS
