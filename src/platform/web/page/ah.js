// The page's side of After Hours: pictures, stores, links and the start of
// the game. The wasm module calls into AH; AH calls the module's exports.
'use strict';
var Module;
var AH = (function () {
  var params = new URLSearchParams(location.search);
  var AH = {
    control: params.has('control'),  // the protocol drives the page; the clock waits for it
    demo: params.has('demo'),
    seed: params.get('seed') || '1',
    started: performance.now(),
    firstFrameAt: 0,  // when the first screen was drawn whole
    marks: {},  // when the start's steps were done, for measuring
  };

  // ---------------------------------------------------------- pictures
  // Every picture of the clip library, decoded by the browser from the SVG
  // file in the packed assets.
  var arts = [], byPath = new Map();
  AH.art = {
    list: arts,
    register: function (path, x, y, w, h) {
      var id = byPath.get(path);
      if (id !== undefined) return id;
      id = arts.length;
      arts.push({ path: path, x: x, y: y, w: w, h: h, img: null, ready: false, decoding: null,
                  rasters: [], lastUsed: 0 });
      byPath.set(path, id);
      return id;
    },
    decode: function (a) {
      if (a.decoding) return a.decoding;
      var bytes = packed.get(a.path);
      if (!bytes && views.has(a.path) && !laterIn) {
        // A picture of the later pack: decoded once it is in.
        a.decoding = later().then(function () { a.decoding = null; return AH.art.decode(a); });
        return a.decoding;
      }
      if (!bytes) {
        try { bytes = Module.FS.readFile(a.path); } catch (e) { bytes = null; }
      }
      if (!bytes) {
        console.warn('afterhours: no picture ' + a.path);
        a.broken = true;
        a.decoding = Promise.resolve();
        return a.decoding;
      }
      var img = new Image();
      img.src = URL.createObjectURL(new Blob([bytes], { type: 'image/svg+xml' }));
      a.img = img;
      a.decoding = img.decode().then(function () {
        a.ready = true;
        if (a.awaited) { a.awaited = false; AH.draw.arrived = true; }
      },
                                     function () { a.ready = false; a.broken = true; });
      return a.decoding;
    },
    decodeAll: function () { return Promise.all(arts.map(AH.art.decode)); },
    mask: function (id, w, h, out) {
      var a = arts[id];
      if (!a.ready) { AH.art.decode(a); return 0; }
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      var g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(a.img, 0, 0, w, h);
      var px = g.getImageData(0, 0, w, h).data, heap = Module.HEAPU8;
      for (var i = 0, n = w * h; i < n; ++i) heap[out + i] = px[i * 4 + 3];
      return 1;
    },
  };

  var firstFrameShown;
  AH.firstFrame = new Promise(function (ok) { firstFrameShown = ok; });
  AH.shownFirstFrame = function () {
    AH.firstFrameAt = performance.now();
    firstFrameShown();
  };

  // ---------------------------------------------------------- stores
  // One item per store, written whole by one setItem.
  AH.store = {
    read: function (name) {
      try { return localStorage.getItem(name); } catch (e) { return null; }
    },
    write: function (name, text) {
      try { localStorage.setItem(name, text); return true; } catch (e) { return false; }
    },
  };

  AH.openLink = function (url) {
    if (!/^https?:\/\//i.test(url)) return;
    window.open(url, '_blank', 'noopener');
  };
  // A page from the pack opens from a blob; the tab keeps it loaded once it
  // has read it, so the blob's name is let go after a while.
  AH.openPackedPage = function (path) {
    var bytes;
    try { bytes = Module.FS.readFile(path); } catch (e) { return; }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'text/html;charset=utf-8' }));
    window.open(url, '_blank');
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };

  // The quit dialog's yes: leave the game's page.
  AH.leave = function () {
    AH.left = true;
    if (AH.control) return;
    window.removeEventListener('popstate', onPopState);
    AH.sound.stopAll();
    if (history.length > 2) history.go(-2);
    else window.close();
    setTimeout(function () { location.replace('about:blank'); }, 400);
  };

  // ---------------------------------------------------------- start
  // The page asks for the module and the assets with its first bytes, while
  // the rest of it still loads, so that the network and the compiler work
  // side by side. A phone held upright sees only the turn screen, and the
  // game's half megabyte fetched before it held that screen up on a slow
  // network: there the fetches wait until the turn screen is shown, which
  // is long before the player has turned the phone.
  AH.turnShown = (function () {
    var upright = !AH.control && window.matchMedia &&
                  window.matchMedia('(orientation: portrait) and (pointer: coarse)').matches;
    if (!upright) return Promise.resolve();
    // The browser says when it has painted, which can be a few milliseconds
    // after the frame in which the page drew: a frame after the picture has
    // loaded is not enough by itself.
    function firstPaint() {
      return new Promise(function (seen) {
        setTimeout(seen, 1000);  // a browser that never says
        try {
          new PerformanceObserver(function (list, observer) {
            observer.disconnect();
            seen();
          }).observe({ type: 'paint', buffered: true });
        } catch (e) { seen(); }
      });
    }
    return new Promise(function (shown) {
      function painted() {
        var frame = new Promise(function (drawn) { requestAnimationFrame(function () { setTimeout(drawn, 0); }); });
        Promise.all([frame, firstPaint()]).then(function () { shown(); });
      }
      function whenParsed() {
        var img = document.querySelector('#turn img');
        if (!img || img.complete) { painted(); return; }
        img.addEventListener('load', painted);
        img.addEventListener('error', painted);
      }
      if (document.readyState !== 'loading') whenParsed();
      else document.addEventListener('DOMContentLoaded', whenParsed);
    });
  })();
  var wasm = AH.turnShown.then(function () {
    return ('compileStreaming' in WebAssembly)
      ? WebAssembly.compileStreaming(fetch('afterhours.wasm')).catch(compileWhole)
      : compileWhole();
  });
  function compileWhole() {
    // A server that does not call the file application/wasm.
    return fetch('afterhours.wasm').then(function (r) { return r.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  }
  function packBytes(name) {
    return AH.turnShown.then(function () { return fetch(name); }).then(function (r) {
      if (!r.ok) throw new Error(name + ': ' + r.status);
      return r.arrayBuffer();
    });
  }
  var pack = packBytes('afterhours.data');
  // What only the runtime demo shows is a pack of its own.
  var demoPack = AH.demo ? packBytes('afterhours-demo.data') : null;
  // The later pack (the levels' pictures, the other faces) is asked for once
  // the first screen is up, so that it does not share the network and the
  // page's thread with the first; under test, at once. later() unpacks it
  // when the module is there and tells whether it came.
  var laterBytes = null, laterUnpacked = null, laterIn = false;
  function askLater() {
    if (!laterBytes) laterBytes = packBytes('afterhours-later.data');
    return laterBytes;
  }
  function later() {
    if (!laterUnpacked) {
      laterUnpacked = askLater().then(function (buffer) { unpack(buffer); return true; },
                                      function (e) { console.warn('afterhours: ' + e); return false; })
        .then(function (ok) { laterIn = true; return ok; });
    }
    return laterUnpacked;
  }
  if (AH.control) askLater();
  var domReady = new Promise(function (ok) {
    if (document.readyState !== 'loading') ok();
    else document.addEventListener('DOMContentLoaded', function () { ok(); });
  });

  // The start of a packed file, straight from the pack: the library reads
  // every picture's view box, and the file system's path lookups made that
  // the largest part of making it.
  var packed = new Map();
  var views = new Map();  // path -> [x, y, w, h] of a picture in the later pack
  AH.packView = function (path, out) {
    var v = views.get(path);
    if (!v) return 0;
    Module.HEAPF64.set(v, out >> 3);
    return 1;
  };
  AH.packHead = function (path, out, max) {
    var b = packed.get(path);
    if (!b) return -1;
    var n = Math.min(max, b.length);
    if (n > 0) Module.HEAPU8.set(b.subarray(0, n), out);
    return n;
  };

  // The pack (PackAssets.cmake): a JSON line naming the files and their
  // sizes, then their bytes. Each file but the pictures becomes a node of
  // the module's file system holding a view of the pack, not a copy. The
  // pictures, most of the files, are read only from the pack (by AH.packHead
  // and AH.art.decode), and making their nodes was a good part of the start.
  var dirs = new Map();  // folders made by unpacking, by path
  function unpack(buffer) {
    var bytes = new Uint8Array(buffer);
    var eol = bytes.indexOf(10);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, eol)));
    var FS = Module.FS;
    function dirNode(path) {
      if (!path) return FS.root;
      var node = dirs.get(path);
      if (node) return node;
      dirNode(path.slice(0, path.lastIndexOf('/')));
      node = FS.mkdir(path);
      dirs.set(path, node);
      return node;
    }
    var at = eol + 1;
    Object.keys(index.views || {}).forEach(function (name) { views.set('/' + name, index.views[name]); });
    index.files.forEach(function (f) {
      var path = '/' + f[0], contents = bytes.subarray(at, at + f[1]);
      at += f[1];
      packed.set(path, contents);
      if (path.endsWith('.svg')) return;
      var cut = path.lastIndexOf('/'), dir = dirNode(path.slice(0, cut));
      var node = dir.node_ops.mknod(dir, path.slice(cut + 1), 0x8124 /* a regular file, r--r--r-- */, 0);
      node.contents = contents;
      node.usedBytes = f[1];
    });
  }


  function call(name) {
    var f = Module['_' + name];
    return f.apply(null, Array.prototype.slice.call(arguments, 1));
  }
  AH.call = call;

  // The faces of the captions. The loading screen's title needs only the
  // Latin ones; the others follow once the first screen is up, and captions
  // laid out before them are laid out again (under test every face is there
  // from the first line on, as on the desktop).
  var LATIN = [['AH Sans', 'NotoSans-Regular.ttf', '400'], ['AH Sans', 'NotoSans-Bold.ttf', '700']];
  var OTHERS = [['AH Arabic', 'NotoSansArabic-Regular.ttf', '400'], ['AH Hebrew', 'NotoSansHebrew-Regular.ttf', '400'],
                ['AH Devanagari', 'NotoSansDevanagari-Regular.ttf', '400'], ['AH CJK', 'NotoSansCJK-Regular.otf', '400']];
  function loadFonts(faces) {
    return Promise.all(faces.map(function (f) {
      var bytes = Module.FS.readFile('/assets/fonts/' + f[1]);
      var face = new FontFace(f[0], bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
                              { weight: f[2] });
      document.fonts.add(face);
      return face.load();
    })).catch(function (e) { console.warn('afterhours: fonts: ' + e); });
  }

  // A fault in the game: said once, in the console and on the page, and
  // play goes on; a fault that comes back every frame must not flood either.
  var faulted = false;
  AH.fault = function (e) {
    if (faulted) return;
    faulted = true;
    console.error('afterhours: ' + (e && e.stack ? e.stack : e));
    var notice = document.getElementById('fault');
    if (!notice) return;
    if (AH.faultNotice) AH.faultNotice(notice, AH.faultLanguage());
    notice.classList.add('shown');
    setTimeout(function () { notice.classList.remove('shown'); }, 6000);
  };
  window.addEventListener('error', function (e) { AH.fault(e.error || e.message); });

  function onPopState() {
    // The phone's back gesture: stay on the page and hand it to the game.
    history.pushState({ afterhours: 1 }, '');
    call('ah_back');
  }

  function start() {
    AH.marks.fonts = performance.now();
    var args = ['--seed', AH.seed];
    if (AH.control) args.push('--control');
    if (AH.demo) args.push('--demo');
    Module.callMain(args);
    if (!call('ah_ready')) { AH.failed = true; return; }
    AH.marks.game = performance.now();
    AH.draw.attach();
    if (AH.control) { AH.controlReady(); return; }
    AH.input.attach();
    history.pushState({ afterhours: 1 }, '');
    window.addEventListener('popstate', onPopState);
    document.addEventListener('visibilitychange', function () {
      var shown = document.visibilityState === 'visible';
      AH.sound.setActive(shown);
      call('ah_active', shown ? 1 : 0);
    });
    var last = performance.now();
    var ARRIVALS_MS = 100, arrivalsShown = 0;
    function tick(now) {
      if (AH.left) return;
      // Asked for first: whatever this frame does, the next one comes.
      requestAnimationFrame(tick);
      AH.frameStartedAt = performance.now();
      try {
        call('ah_frame', Math.max(0, now - last));
        if (AH.draw.holding()) AH.draw.heldFrame(now);
        // A sharp raster came in: show it. Pictures decoded for a room's first
        // look come in a few a frame for a second or more; drawing the room
        // again for each, as well as parsing them, made every frame long.
        else if (AH.draw.landed || (AH.draw.arrived && now - arrivalsShown >= ARRIVALS_MS)) {
          arrivalsShown = now;
          call('ah_draw');
        }
      } catch (e) {
        AH.fault(e);
      } finally {
        last = now;
        AH.frameStartedAt = 0;  // a draw between frames has only its own time
      }
    }
    requestAnimationFrame(tick);
    // Once the first screen is drawn: the other faces and the
    // pictures not yet on show, while the player looks at the first screens.
    AH.firstFrame.then(function () {
      if (AH.faultLanguage) AH.faultLanguage();  // said in it, should the game no longer answer
      later().then(function () {
        keepOffline();
        return loadFonts(OTHERS);
      }).then(function () {
        AH.text.forget();
        call('ah_draw');
      });
      decodeAhead();
      prepareAhead();
    });
  }

  // What making a level does once (its tables built, its classes
  // registered) took a slow phone's frame when the player tapped its card:
  // done ahead instead, a level an idle slice, while the menu or the level
  // select is up, where a frame that waits costs nothing.
  var PREPARE_SCREENS = ['ok playPage', 'ok levelpage', 'ok addlevel'];
  function prepareAhead() {
    whenIdle(function (deadline) {
      if (AH.left) return;
      var idle = !deadline || deadline.didTimeout || deadline.timeRemaining() >= 10;
      if (!idle || PREPARE_SCREENS.indexOf(ask('get @screen')) < 0) { setTimeout(prepareAhead, LOOK_MS); return; }
      if (call('ah_prepare_next')) prepareAhead();
    });
  }

  // Pictures are decoded ahead of the screens that show them, one at a time
  // in the page's idle time: the shell's first, then a level's while its
  // card is on the level select or while it runs. Decoding every picture
  // of the game one after the other kept a slow phone's page busy for most
  // of a minute, and a tap waited behind each picture.
  var LOOK_MS = 400;  // how often the screen is looked at for what comes next
  function ask(line) { return Module.ccall('ah_control', 'string', ['string'], [line]); }
  function levelsAhead() {
    var screen = ask('get @screen');
    if (screen === 'ok addlevel') return [Number(ask('get @shell.lev').slice(3))];
    if (screen !== 'ok levelpage') return [];
    var shown = [];
    for (var n = 1; n <= 5; ++n) if (ask('hittable coml/comlevel/levl' + n) === 'ok true') shown.push(n);
    return shown;
  }
  function levelOf(path) {
    var m = /\/art\/level(\d)\//.exec(path);
    if (m) return Number(m[1]);
    return /\/art\/engine\//.test(path) ? 0 : -1;  // the engine's pictures serve levels 2 to 5
  }
  function nextAhead(levels) {
    var engine = levels.some(function (n) { return n >= 2; });
    // Two cards shown share the time in turn, so that either the player
    // picks finds its room's pictures begun.
    var begun = {};
    for (var j = 0; j < arts.length; ++j) {
      if (arts[j].ready || arts[j].decoding) begun[levelOf(arts[j].path)] = (begun[levelOf(arts[j].path)] || 0) + 1;
    }
    var best = null, rank = 1e9;
    for (var i = 0; i < arts.length; ++i) {
      var a = arts[i];
      if (a.ready || a.broken || a.decoding) continue;
      var level = levelOf(a.path);
      var r = level === -1 ? 0 : level === 0 ? (engine ? 1 : 1e9) : levels.indexOf(level) >= 0 ? 2 + (begun[level] || 0) : 1e9;
      // The running level's, or a card's, before the shell's.
      if (levels.length && level === -1) r = 1e8;
      // Of a kind, the largest first: the rooms' backdrops, which a room's
      // first look would wait for longest.
      if (r < rank || (best && r === rank && a.w * a.h > best.w * best.h)) { rank = r; best = a; }
    }
    return rank < 1e9 ? best : null;
  }
  function whenIdle(then) {
    if (window.requestIdleCallback) requestIdleCallback(then, { timeout: 1000 });
    else setTimeout(function () { then(null); }, 16);
  }
  // A few at a time: one after the other, a level's hundred pictures were
  // not decoded in the time a player looks at its card. Each is parsed by
  // the browser in a task of its own, so more at a time makes no task longer.
  var AHEAD_AT_ONCE = 4;
  var aheadDecoding = 0, aheadAsked = false;
  function decodeAhead() {
    if (aheadAsked) return;
    aheadAsked = true;
    whenIdle(function (deadline) {
      aheadAsked = false;
      if (AH.left) return;
      // A picture is decoded on the page's thread: with too little of the
      // idle time left, it would hold up the next frame.
      if (deadline && !deadline.didTimeout && deadline.timeRemaining() < 10) { decodeAhead(); return; }
      var levels = levelsAhead(), started = 0;
      while (aheadDecoding < AHEAD_AT_ONCE && (!deadline || deadline.didTimeout || deadline.timeRemaining() >= 10 || !started)) {
        var a = nextAhead(levels);
        if (!a) break;
        ++aheadDecoding;
        ++started;
        AH.art.decode(a).then(function () { --aheadDecoding; decodeAhead(); });
      }
      if (!started && !aheadDecoding) setTimeout(decodeAhead, LOOK_MS);
    });
  }

  // The module: compiled from the early fetch, its files from the pack.
  Module = {
    noInitialRun: true,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    instantiateWasm: function (imports, receive) {
      wasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) { console.warn('afterhours: ' + e); AH.failed = true; });
      return {};
    },
    preRun: [function () {
      Module.addRunDependency('pack');
      Promise.all([pack, demoPack]).then(function (buffers) {
        buffers.forEach(function (b) { if (b) unpack(b); });
        Module.removeRunDependency('pack');
      }).catch(function (e) { console.warn('afterhours: ' + e); AH.failed = true; });
    }],
    onRuntimeInitialized: function () {
      AH.marks.module = performance.now();
      var faces = AH.control ? later().then(function () { return loadFonts(LATIN.concat(OTHERS)); }) : loadFonts(LATIN);
      Promise.all([faces, domReady]).then(start);
    },
  };

  // The worker that keeps the game offline is asked for once the page has
  // fetched its packs, so that it finds them in the browser's cache and
  // does not fetch them again. A new build's worker takes over while this
  // page plays the old one: a page the player has not touched yet starts
  // again on the new build, any other does so at its next start.
  function keepOffline() {
    if (AH.control || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    var sw = navigator.serviceWorker, updating = !!sw.controller;
    sw.addEventListener('controllerchange', function () {
      if (updating && !AH.input.used && !AH.left) location.reload();
      updating = true;
    });
    sw.register('sw.js').catch(function () {});
  }

  AH.boot = function () {
    if (AH.control) document.body.classList.add('control');
  };
  return AH;
})();
