// Drives the web build of After Hours in headless Chromium through its
// remote debugging protocol: no browser download, no npm packages. The page
// is served from build-web/ under one fixed origin by answering the browser's
// requests itself, so that a storage profile (--data-dir) keeps the game's
// local storage from one run to the next.
'use strict';
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const ORIGIN = 'http://afterhours.game';
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ogg': 'audio/ogg',
};

// ------------------------------------------------------------ WebSocket client (RFC 6455, text frames)

function connectWebSocket(url) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    const socket = net.connect(Number(u.port), u.hostname);
    const key = crypto.randomBytes(16).toString('base64');
    let buffer = Buffer.alloc(0), open = false, fragments = [];
    const ws = { onmessage: null, onclose: null };
    ws.send = (text) => {
      const payload = Buffer.from(text, 'utf8'), mask = crypto.randomBytes(4);
      let header;
      if (payload.length < 126) header = Buffer.from([0x81, 0x80 | payload.length]);
      else if (payload.length < 65536) { header = Buffer.alloc(4); header[0] = 0x81; header[1] = 0xfe; header.writeUInt16BE(payload.length, 2); }
      else { header = Buffer.alloc(10); header[0] = 0x81; header[1] = 0xff; header.writeBigUInt64BE(BigInt(payload.length), 2); }
      for (let i = 0; i < payload.length; ++i) payload[i] ^= mask[i & 3];
      socket.write(Buffer.concat([header, mask, payload]));
    };
    ws.close = () => socket.destroy();
    socket.on('connect', () => {
      socket.write(`GET ${u.pathname}${u.search} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
                   `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        const head = buffer.subarray(0, end).toString();
        if (!/^HTTP\/1\.1 101/.test(head)) { reject(new Error('no WebSocket: ' + head.split('\r\n')[0])); socket.destroy(); return; }
        buffer = buffer.subarray(end + 4);
        open = true;
        resolve(ws);
      }
      for (;;) {
        if (buffer.length < 2) return;
        const fin = (buffer[0] & 0x80) !== 0, op = buffer[0] & 0x0f;
        let len = buffer[1] & 0x7f, at = 2;
        if (len === 126) { if (buffer.length < 4) return; len = buffer.readUInt16BE(2); at = 4; }
        else if (len === 127) { if (buffer.length < 10) return; len = Number(buffer.readBigUInt64BE(2)); at = 10; }
        if (buffer.length < at + len) return;
        const payload = buffer.subarray(at, at + len);
        buffer = buffer.subarray(at + len);
        if (op === 0x8) { socket.destroy(); return; }
        if (op === 0x9) continue;  // ping: the browser does not need the pong
        if (op === 0x1 || op === 0x0) {
          fragments.push(payload);
          if (fin) { const text = Buffer.concat(fragments).toString('utf8'); fragments = []; if (ws.onmessage) ws.onmessage(text); }
        }
      }
    });
    socket.on('error', (e) => { if (!open) reject(e); });
    socket.on('close', () => { if (ws.onclose) ws.onclose(); });
  });
}

// ------------------------------------------------------------ browser

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try { fs.accessSync(p, fs.constants.X_OK); return p; } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM');
}

class Browser {
  static async launch({ profile, width = 1147, height = 659, extraArgs = [] }) {
    const args = ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--disable-extensions', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
      `--window-size=${width},${height}`, '--hide-scrollbars', '--force-device-scale-factor=1', ...extraArgs];
    // Chromium refuses to start as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const proc = spawn(findChromium(), [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
    const wsUrl = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text.slice(-500))), 60000);
      proc.stderr.on('data', (d) => {
        text += d.toString();
        const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      proc.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}): ${text.slice(-500)}`)); });
    });
    proc.stderr.resume();
    const b = new Browser();
    b.proc = proc;
    b.ws = await connectWebSocket(wsUrl);
    b.nextId = 1;
    b.waiting = new Map();
    b.handlers = [];
    b.ws.onmessage = (text) => {
      const msg = JSON.parse(text);
      if (msg.id !== undefined) {
        const w = b.waiting.get(msg.id);
        if (!w) return;
        b.waiting.delete(msg.id);
        if (msg.error) w.reject(new Error(msg.error.message + (msg.error.data ? ': ' + msg.error.data : '')));
        else w.resolve(msg.result);
      } else {
        for (const h of b.handlers) h(msg);
      }
    };
    return b;
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.ws.send(JSON.stringify(msg));
    });
  }

  on(handler) { this.handlers.push(handler); }

  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 5000))]); } catch (e) { /* gone */ }
    await new Promise((resolve) => {
      if (this.proc.exitCode !== null) return resolve();
      const t = setTimeout(() => { this.proc.kill('SIGKILL'); resolve(); }, 10000);
      this.proc.on('exit', () => { clearTimeout(t); resolve(); });
    });
    this.ws.close();
  }
}

// ------------------------------------------------------------ the game's page

class GamePage {
  // site: the folder of the web build. query: the page's options.
  // stores: name -> text, put in the page's local storage before it starts.
  // url: a page served from elsewhere (such as tools/web-serve) instead.
  // initScripts: run in every document of the page before its own scripts.
  static async open(browser, { site, query, url, throttle = 1, onConsole, stores = {}, initScripts = [] }) {
    const p = new GamePage();
    p.browser = browser;
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    p.session = sessionId;
    p.targetId = targetId;
    p.transferred = 0;
    browser.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Fetch.requestPaused') p.serve(site, msg.params);
      else if (msg.method === 'Runtime.consoleAPICalled' && onConsole)
        onConsole(msg.params.type, msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
      else if (msg.method === 'Runtime.exceptionThrown' && onConsole)
        onConsole('error', msg.params.exceptionDetails.exception ? msg.params.exceptionDetails.exception.description : msg.params.exceptionDetails.text);
    });
    await p.send('Runtime.enable');
    await p.send('Page.enable');
    if (!url) await p.send('Fetch.enable', { patterns: [{ urlPattern: ORIGIN + '/*' }] });
    if (Object.keys(stores).length)
      await p.send('Page.addScriptToEvaluateOnNewDocument', {
        source: `(function (s) { if (location.origin !== ${JSON.stringify(ORIGIN)}) return; for (var k in s) localStorage.setItem(k, s[k]); })(${JSON.stringify(stores)});`,
      });
    for (const source of initScripts) await p.send('Page.addScriptToEvaluateOnNewDocument', { source });
    if (throttle > 1) await p.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await p.send('Emulation.setDeviceMetricsOverride', { width: 1147, height: 659, deviceScaleFactor: 1, mobile: false });
    p.url = url || `${ORIGIN}/index.html?${query}`;
    await p.send('Page.navigate', { url: p.url });
    return p;
  }

  send(method, params) { return this.browser.send(method, params, this.session); }

  // Closes the tab, so that it takes no share of the browser's frames.
  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }

  serve(site, { requestId, request }) {
    const rel = decodeURIComponent(new URL(request.url).pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(path.resolve(site), rel);
    if (!file.startsWith(path.resolve(site) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      this.send('Fetch.fulfillRequest', { requestId, responseCode: 404, body: '' }).catch(() => {});
      return;
    }
    const body = fs.readFileSync(file);
    this.transferred += body.length;
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    this.send('Fetch.fulfillRequest', {
      requestId, responseCode: 200, body: body.toString('base64'),
      responseHeaders: [{ name: 'Content-Type', value: type }, { name: 'Content-Length', value: String(body.length) }],
    }).catch(() => {});
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(d.exception ? d.exception.description : d.text);
    }
    return r.result.value;
  }

  // Resolves once the page's game answers protocol lines.
  async ready(timeoutMs = 120000) {
    const t0 = Date.now();
    for (;;) {
      const state = await this.evaluate('typeof AH === "undefined" ? "loading" : AH.failed ? "failed" : AH.isReady ? "ok" : "loading"').catch(() => 'loading');
      if (state === 'ok') return true;
      if (state === 'failed') throw new Error('the game did not start');
      if (Date.now() - t0 > timeoutMs) throw new Error('the page did not load in time');
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  run(line) { return this.evaluate(`AH.run(${JSON.stringify(line)})`); }

  // The page as a phone held in landscape shows it (width x height CSS
  // pixels, touch input), from the next load on.
  async asPhone(width = 844, height = 390) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 3, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // A finger's tap at CSS pixels x, y, through the browser's own input.
  async touch(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

function freshProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'afterhours-web-')); }

module.exports = { Browser, GamePage, freshProfile, ORIGIN };
