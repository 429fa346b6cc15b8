// Drawing the game's display list on the canvas. Pictures are rasterised by
// the browser at the size they are shown and cached; while a zoom or a
// slide changes that size every frame, the nearest raster stands in, and the
// exact one is made once the size holds still, while the stand-in stays on
// show, so that no frame waits for a whole picture to be drawn: by the
// browser off the page's thread (createImageBitmap), or where it cannot, a
// band of rows per frame within a budget.
//
// Pictures are mostly not copied onto the canvas at all: their rasters are
// shown under the canvas, each placed by a CSS transform, and the canvas is
// left clear where nothing else is drawn. The browser's compositor then
// scales them, on the phone's GPU and off the page's thread; copying them
// would cost a filtered pass over the canvas each frame of a zoom, and a
// canvas drawn again is copied whole for the compositor besides. A picture
// goes there only while nothing drawn on the canvas before it lies under it,
// so the order of the display list holds; captions, glows and what lies
// over them are drawn on the canvas. Small pictures go under it too: one that
// crossed from the canvas to under it as a zoom grew it cost both a drawn
// canvas and a new element in the same frame. What a frame draws on the
// canvas is kept as a list of calls (Recorder) and played onto it only when
// it differs from the last frame's, so a zoom under a still strip leaves
// the canvas untouched.
'use strict';
(function (AH) {
  var canvas, canvasCtx;
  var ctx;             // what the frame draws into: the canvas's Recorder, or a glow's layer
  var under;           // the element under the canvas that shows the large pictures
  var UNDER_MAX = 128;  // rasters in it at most
  // Each element new under the canvas is a layer the browser hands to its
  // compositor in that frame's commit: a room shown whole at once, a
  // hundred of them, made one frame of a slow phone take 100 ms. A frame
  // puts only so many new ones there and draws the rest on the canvas; the
  // frames after it move them under, the lowest first.
  var NEW_UNDER_MAX = 8;
  var newUnder = 0;    // elements this frame put under the canvas that were not there
  var shown = null;    // the calls that drew what the canvas shows, or null if unknown
  var onCanvas = [];   // boxes of what this frame drew on the canvas so far
  var run = [];        // the elements under the canvas this frame, lowest first
  var shownUnder = []; // those shown there now
  var grounded = false;   // the canvas has been cleared or filled this frame
  // CSS pixels per canvas pixel, kept from the last resize: reading the
  // canvas's layout size while the frame moves elements would make the
  // browser lay the page out again at every picture.
  var cssPerPixel = [1, 1];
  var canvasW = 1, canvasH = 1;  // the canvas's size, kept: read from it, it is a call into the page
  var frame = 0;
  var ox = 0, oy = 0;  // origin of the layer being drawn into
  var layers = [];     // glow layers being drawn into, innermost last
  var spare = [];      // layer canvases for reuse
  var wanted = [];     // rasters asked for this frame that are still missing
  var lastWanted = new Set();
  var busy = false;
  var missing = 0;     // pictures on show this frame that are not decoded yet
  var cacheBytes = 0;
  var CACHE_LIMIT = 160 << 20;
  var WHOLE_FACTOR = 1.5;   // a picture up to this much bigger than the canvas is rasterised whole
  var VIEW_MARGIN = 16;     // pixels around a view raster, so that small drifts reuse it
  var MAX_SIDE = 8192;
  var BUDGET_MS = 6;        // time a frame may spend making exact rasters
  var SLICE_MS = 3;         // time one band of an exact raster should take
  var FIRST_SLICE_PX = 16384;  // the first band's size, before its speed is known
  var jobs = new Map();     // key -> an exact raster being made, band by band
  var pending = new Map();  // key -> an exact raster the browser is making off the page's thread
  var MAX_PENDING = 4;
  // Asking the browser for a raster of a picture is not free: it lays the
  // picture's document out on the page's thread first (2 ms each on a slow
  // phone), so the rasters wanted as a zoom ends are asked for over a few
  // frames.
  var ASK_MS = 3;
  var unmade = 0;           // rasters the last frame wanted that are neither made nor being made
  var bitmaps = typeof createImageBitmap === 'function';
  var QUICK_PX = 1 << 16;   // a picture first shown bigger than this shows a raster of this size until its own is made
  var COARSE = Math.log(2); // a stand-in more than twice too coarse...
  var COARSE_FRAMES = 90;   // ...shown this many frames in a row (longer than any zoom or slide) while the size never holds still is replaced at once
  // A room first shown wants a hundred pictures or more decoded and
  // rasterised at once: a slow phone spent most of a second on them in one
  // frame. A frame starts decoding pictures and makes rasters of them only
  // for so long; the pictures it leaves are drawn by the frames after it.
  // The frame's own time counts from its start (AH.frameStartedAt), so that
  // the frame in which the game built a room makes few or none. A frame
  // after one that was refused everything does at least one, so that even
  // frames that are all busy show more each time.
  var FRAME_MS = 24;        // past this much of its time a frame makes no raster and starts no decoding
  function frameSpent() { return AH.frameStartedAt ? performance.now() - AH.frameStartedAt : 0; }
  function Allowance(ms, most) {
    this.ms = ms;
    this.most = most || Infinity;
    this.spent = this.done = 0;
    this.refused = this.hungry = false;
  }
  Allowance.prototype.newFrame = function () {
    this.hungry = this.refused && !this.done;
    this.spent = this.done = 0;
    this.refused = false;
  };
  Allowance.prototype.allows = function () {
    if (AH.draw.exact || (this.hungry && !this.done)) return true;
    if (this.spent < this.ms && this.done < this.most && frameSpent() < FRAME_MS) return true;
    this.refused = true;
    return false;
  };
  Allowance.prototype.took = function (ms) { this.spent += ms; ++this.done; };
  // The browser parses each picture handed to it in a task of its own after
  // the frame, 10 ms for many of a room's on a slow phone: a few a frame.
  var decodes = new Allowance(4, 2);  // handing pictures to the browser to decode
  var makes = new Allowance(8);     // making rasters of pictures first shown
  var undecoded = [];       // pictures on show this frame that are not decoded yet
  // A room first shown with many of its pictures not ready came together
  // on screen piece by piece, and each piece drew the whole room again: a
  // slow phone spent most of every frame on it. Such a first look is held:
  // the canvas keeps what it showed, the game plays on, and the frames
  // decode and make what the room wants within their allowances, looking
  // the room over now and then to see what is still missing, which is far
  // cheaper than showing it. The room is shown once it is whole, or after
  // HOLD_CAP_MS at the latest.
  var HOLD_MIN = 4;         // pictures missing that make a first look wait
  var HOLD_CAP_MS = 1500;
  var LOOK_MS = 100;        // a held look again this soon only if pictures came in
  var RELOOK_MS = 400;      // ...and at least this often, in case the room changed
  var held = false, holdSince = 0, lastLook = 0;
  var holdArmed = true;     // a held look that ran out of time holds again only once a room was shown nearly whole
  var looking = false;      // the frame being drawn is a held look
  var lookedAt = 0;         // AH.frameStartedAt of the last frame drawn
  var toMake = [];          // rasters the last frame had no time to make: {art, part}
  AH.draw = {};
  AH.draw.exact = false;    // screenshots: no stand-ins, every raster made now
  AH.draw.landed = false;   // a raster made off the thread came in after the last frame: draw again
  AH.draw.arrived = false;  // a picture the last frame could not show is decoded: draw again, soon

  // The canvas's 2D context as the frame sees it: its calls are noted, to
  // be played onto the canvas at the end of the frame if they differ from
  // the last frame's. Only what the frame uses is there.
  function Recorder() { this.ops = []; this.volatile = false; }
  ['setTransform', 'drawImage', 'clearRect', 'fillRect', 'save', 'restore'].forEach(function (name) {
    Recorder.prototype[name] = function () {
      var op = [name];
      for (var i = 0; i < arguments.length; ++i) op.push(arguments[i]);
      // A glow's layer is drawn again every frame into the same canvas, so
      // a call naming it says nothing of what it shows.
      if (arguments[0] && arguments[0].isLayer) this.volatile = true;
      this.ops.push(op);
    };
  });
  ['globalAlpha', 'fillStyle', 'shadowColor', 'shadowBlur', 'shadowOffsetX', 'shadowOffsetY'].forEach(function (name) {
    Object.defineProperty(Recorder.prototype, name, { set: function (v) { this.ops.push(['=' + name, v]); } });
  });
  function sameOps(a, b) {
    if (!a || a.volatile || b.volatile || a.ops.length !== b.ops.length) return false;
    for (var i = 0; i < a.ops.length; ++i) {
      var p = a.ops[i], q = b.ops[i];
      if (p.length !== q.length) return false;
      for (var j = 0; j < p.length; ++j) if (p[j] !== q[j]) return false;
    }
    return true;
  }
  function play(rec) {
    for (var i = 0; i < rec.ops.length; ++i) {
      var op = rec.ops[i];
      if (op[0].charCodeAt(0) === 61 /* = */) canvasCtx[op[0].slice(1)] = op[1];
      else canvasCtx[op[0]].apply(canvasCtx, op.slice(1));
    }
  }

  function fit() {
    canvasW = canvas.width;
    canvasH = canvas.height;
    cssPerPixel = [canvas.clientWidth / canvasW || 1, canvas.clientHeight / canvasH || 1];
    if (AH.control) return;  // the protocol's pictures are at the stage's own size
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = canvasW = w;
      canvas.height = canvasH = h;
      shown = null;  // a canvas resized is cleared
      held = false;  // and what a held look kept on it is gone
      cssPerPixel = [canvas.clientWidth / w || 1, canvas.clientHeight / h || 1];
      AH.call('ah_draw');
    }
  }

  AH.draw.attach = function () {
    canvas = document.getElementById('stage');
    canvasCtx = canvas.getContext('2d');
    ctx = new Recorder();
    under = document.getElementById('under');
    AH.draw.canvas = canvas;
    fit();
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  };
  AH.draw.width = function () { return canvasW; };
  AH.draw.height = function () { return canvasH; };
  AH.draw.hand = function (on) { canvas.style.cursor = on ? 'pointer' : 'default'; };

  // false: this frame is not drawn (a held first look, between looks).
  AH.draw.begin = function () {
    if (held && !looking && !AH.draw.exact) return false;
    lookedAt = AH.frameStartedAt;
    toMake = [];
    ++frame;
    busy = false;
    missing = 0;
    undecoded = [];
    decodes.newFrame();
    makes.newFrame();
    wanted = [];
    ox = oy = 0;
    AH.draw.landed = false;
    AH.draw.arrived = false;
    run = [];
    newUnder = 0;
    copiesAsked = copiesWaiting = 0;
    onCanvas = [];
    grounded = false;
    ctx = new Recorder();
    return true;
  };

  AH.draw.holding = function () { return held; };
  // A frame of a held first look: a look over the room when pictures came
  // in, when nothing is left to do but wait, or when the hold runs out;
  // otherwise only decoding and making what the last look found missing.
  AH.draw.heldFrame = function (now) {
    if (lookedAt && lookedAt === AH.frameStartedAt) return;  // this frame drew already
    var due = (AH.draw.arrived && now - lastLook >= LOOK_MS) || now - lastLook >= RELOOK_MS ||
              now - holdSince >= HOLD_CAP_MS || !heldWorkLeft();
    if (!due) { heldWork(); return; }
    lastLook = now;
    looking = true;
    try { AH.call('ah_draw'); } finally { looking = false; }
  };
  function heldWorkLeft() {
    if (toMake.length) return true;
    for (var i = 0; i < undecoded.length; ++i) if (!undecoded[i].ready && !undecoded[i].broken) return true;
    return false;
  }
  function heldWork() {
    decodes.newFrame();
    makes.newFrame();
    askDecodes();
    while (toMake.length) {
      var t = toMake[0], made = false;
      for (var i = 0; i < t.art.rasters.length && !made; ++i) made = covers(t.art.rasters[i], t.part);
      if (!made) {
        if (!makes.allows()) break;
        var t0 = performance.now();
        make(t.art, t.part);
        makes.took(performance.now() - t0);
      }
      toMake.shift();
    }
  }

  // Before the first thing drawn on the canvas itself: cleared to show what
  // is under it (on the black of the element under it), or for a screenshot,
  // which is the canvas alone, black as the stage's own ground.
  function ground() {
    if (grounded) return;
    grounded = true;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (AH.draw.exact) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, canvasW, canvasH);
    } else {
      ctx.clearRect(0, 0, canvasW, canvasH);
    }
  }

  // The box on the canvas of a w x h image placed by the matrix t.
  function boxOf(t, w, h) {
    var ax = t[0] * w, bx = t[2] * h, ay = t[1] * w, by = t[3] * h;
    return [t[4] + Math.min(0, ax) + Math.min(0, bx), t[5] + Math.min(0, ay) + Math.min(0, by),
            t[4] + Math.max(0, ax) + Math.max(0, bx), t[5] + Math.max(0, ay) + Math.max(0, by)];
  }

  // Something drawn on the canvas itself, in the box b.
  function drawnOnCanvas(b) {
    ground();
    if (!layers.length) onCanvas.push(b);
  }

  // Whether a picture in the box b may go under the canvas.
  function underFits(b) {
    if (AH.draw.exact || layers.length || run.length >= UNDER_MAX) return false;
    for (var i = 0; i < onCanvas.length; ++i) {
      var o = onCanvas[i];
      if (o[0] < b[2] && b[0] < o[2] && o[1] < b[3] && b[1] < o[3]) return false;
    }
    return true;
  }

  // An element showing the raster that is not in this frame's run yet: the
  // raster's own canvas, or for a picture shown more than once (the marks of
  // a dial), a copy of it. Where the browser can, copies are made off the
  // page's thread, for a dozen made at once as a zoom begins took a slow
  // phone's frame: until one comes in there is none (null), and that
  // showing of the picture is drawn on the canvas.
  function viewOf(r) {
    if (r.canvas.underFrame !== frame) return r.canvas;
    r.copies = r.copies || [];
    for (var i = 0; i < r.copies.length; ++i) if (r.copies[i].underFrame !== frame) return r.copies[i];
    if (!bitmaps) {
      var c = rasterCanvas(r.pw, r.ph, function (g) { g.drawImage(r.canvas, 0, 0); });
      r.copies.push(c);
      cacheBytes += c.width * c.height * 4;
      return c;
    }
    if (r.copyFrame !== frame) { r.copyFrame = frame; r.copiesWanted = 0; }
    if (++r.copiesWanted > (r.copying || 0)) {
      if (copiesAsked < COPIES_PER_FRAME) { ++copiesAsked; copy(r); }
      else { busy = true; ++copiesWaiting; }  // the next frame asks for more
    }
    return null;
  }

  var copiesComing = 0;
  // Asking for a copy costs the page's thread a little too; the dozen or so
  // a dial's marks want as a zoom ends are asked for over a few frames.
  var COPIES_PER_FRAME = 4;
  var copiesAsked = 0;      // this frame
  var copiesWaiting = 0;    // wanted this frame, to be asked for in the next
  function copy(r) {
    r.copying = (r.copying || 0) + 1;
    ++copiesComing;
    createImageBitmap(r.canvas).then(function (bmp) {
      --r.copying;
      --copiesComing;
      if (r.dropped) return;
      var c = holding(bmp);
      r.copies.push(c);
      cacheBytes += c.width * c.height * 4;
      AH.draw.landed = true;
    }, function () { --r.copying; --copiesComing; });
  }

  // The raster r shown by the element el under the canvas, above the ones
  // put there before, raster pixels mapped to canvas pixels by the matrix t.
  // It is placed once the frame's run is known (placeRun).
  function putUnder(el, r, t, alpha) {
    var st = el.style;
    el.underFrame = frame;
    if (!el.underStyled) {
      st.position = 'absolute';
      st.left = st.top = '0';
      st.transformOrigin = '0 0';
      st.willChange = 'transform';
      el.underStyled = true;
      el.want = [1, 0, 0, 1, 0, 0];
    }
    el.pw = r.pw;
    el.ph = r.ph;
    var kx = cssPerPixel[0], ky = cssPerPixel[1], q = el.want;
    q[0] = t[0] * kx; q[1] = t[1] * ky; q[2] = t[2] * kx; q[3] = t[3] * ky; q[4] = t[4] * kx; q[5] = t[5] * ky;
    if (el.underAlpha !== alpha) { st.opacity = alpha >= 1 ? '' : String(alpha); el.underAlpha = alpha; }
    run.push(el);
    r.used = frame;
  }

  // The run's elements sit in groups whose transforms the compositor
  // applies to them. A zoom or a pan moves every picture of a room by the
  // same step, so the step goes on the room's group and its pictures keep
  // what they were given: a style or two written a frame instead of one
  // per picture, and the browser works out that many elements' styles, not
  // dozens. What does not move (the strip over a zooming room) stays in a
  // group of its own that does not move either. Groups follow the run's
  // order, so the display list's order holds. Each element's own transform
  // (el.at, CSS pixels, in its group) is written only where its group's no
  // longer places it as wanted (el.want).
  var groups = [];         // in the element under the canvas, lowest first: {el, at}
  var MAX_GROUPS = 4;
  var shownCuts = [];      // how many of shownUnder each group holds
  var PLACE_EPS = 1e-3;    // CSS pixels an element may be off at its corners

  function mul(p, q) {  // p after q
    return [p[0] * q[0] + p[2] * q[1], p[1] * q[0] + p[3] * q[1],
            p[0] * q[2] + p[2] * q[3], p[1] * q[2] + p[3] * q[3],
            p[0] * q[4] + p[2] * q[5] + p[4], p[1] * q[4] + p[3] * q[5] + p[5]];
  }
  function inverse(p) {
    var det = p[0] * p[3] - p[1] * p[2];
    if (!(Math.abs(det) > 1e-12)) return null;
    var a = p[3] / det, b = -p[1] / det, c = -p[2] / det, d = p[0] / det;
    return [a, b, c, d, -(a * p[4] + c * p[5]), -(b * p[4] + d * p[5])];
  }
  // Whether the group transform g after the element's own places it where
  // it is wanted, to within PLACE_EPS at every corner of it.
  function placedBy(g, el) {
    var at = el.at, q = el.want, w = el.pw, h = el.ph;
    if (!at) return false;
    var e0 = g[0] * at[0] + g[2] * at[1] - q[0], e1 = g[1] * at[0] + g[3] * at[1] - q[1];
    var e2 = g[0] * at[2] + g[2] * at[3] - q[2], e3 = g[1] * at[2] + g[3] * at[3] - q[3];
    var e4 = g[0] * at[4] + g[2] * at[5] + g[4] - q[4], e5 = g[1] * at[4] + g[3] * at[5] + g[5] - q[5];
    return Math.abs(e4) + Math.abs(e0) * w + Math.abs(e2) * h < PLACE_EPS &&
           Math.abs(e5) + Math.abs(e1) * w + Math.abs(e3) * h < PLACE_EPS;
  }
  function matrixCss(p) { return 'matrix(' + p[0] + ',' + p[1] + ',' + p[2] + ',' + p[3] + ',' + p[4] + ',' + p[5] + ')'; }
  function groupAt(i) {
    if (!groups[i]) {
      var el = document.createElement('div'), st = el.style;
      st.position = 'absolute';
      st.left = st.top = '0';
      st.transformOrigin = '0 0';
      st.willChange = 'transform';
      under.appendChild(el);
      groups[i] = { el: el, at: [1, 0, 0, 1, 0, 0] };
    }
    return groups[i];
  }

  // The run cut into groups, lowest first: [{at, els}], each element marked
  // with whether its group places it as it is (placed). The first picture
  // gives its group the step it took; the pictures after it that took the
  // same step join it as they are. One that did not, but stayed where it
  // was in its own group, begins a group that keeps that group's place;
  // any other joins the group below it and is written anew.
  function cutRun() {
    var cuts = [], cut = null;
    for (var i = 0; i < run.length; ++i) {
      var e = run[i];
      e.placed = !!cut && placedBy(cut.at, e);
      if (cut && (!e.at || e.placed)) { cut.els.push(e); continue; }
      var at = null;
      if (!cut) {
        var inv = e.at && inverse(e.at);
        at = inv ? mul(e.want, inv) : null;
        if (!at || !inverse(at)) at = groupAt(0).at;
      } else if (cuts.length < MAX_GROUPS && e.group && placedBy(e.group.at, e)) {
        at = e.group.at;
      }
      if (at) {
        cuts.push(cut = { at: at, els: [] });
        e.placed = placedBy(at, e);
      }
      cut.els.push(e);
    }
    return cuts;
  }

  function placeRun() {
    var cuts = cutRun(), moved = cuts.length !== shownCuts.length;
    for (var i = 0; i < cuts.length; ++i) {
      var c = cuts[i], g = groupAt(i), back = null;
      for (var j = 0; j < c.els.length; ++j) {
        var e = c.els[j];
        if (e.group !== g) moved = true;
        if (!e.placed) {
          back = back || inverse(c.at);
          e.at = mul(back, e.want);
          e.style.transform = matrixCss(e.at);
        }
        e.group = g;
      }
      if (c.at !== g.at) {
        g.at = c.at;
        g.el.style.transform = matrixCss(c.at);
      }
      if (c.els.length !== shownCuts[i]) moved = true;
    }
    var same = !moved && run.length === shownUnder.length;
    for (var u = 0; same && u < run.length; ++u) same = run[u] === shownUnder[u];
    if (!same) showRun(cuts);
    shownUnder = run;
    shownCuts = cuts.map(function (c) { return c.els.length; });
  }

  // The groups' elements made to be the run's. Between frames of a zoom a
  // few pictures leave or come into view and the order of the rest holds,
  // so only those are moved: putting every element back made the browser
  // take them all out of the page and in again.
  function showRun(cuts) {
    for (var i = 0; i < shownUnder.length; ++i) {
      var gone = shownUnder[i];
      if (gone.underFrame !== frame && gone.parentNode) gone.parentNode.removeChild(gone);
    }
    for (var k = 0; k < cuts.length; ++k) {
      var g = groups[k].el, els = cuts[k].els, at = g.firstChild;
      for (var j = 0; j < els.length; ++j) {
        if (els[j] === at) at = at.nextSibling;
        else g.insertBefore(els[j], at);
      }
    }
  }

  // Whether this frame starts, keeps or ends a held first look. Under test
  // the page has no frames of its own to do a held look's work in.
  function holdsFrame() {
    if (AH.draw.exact || AH.control) return false;
    var now = performance.now();
    if (!held && holdArmed && missing >= HOLD_MIN && AH.firstFrameAt) {
      held = true;
      holdArmed = false;
      holdSince = lastLook = now;
    }
    if (held && (!missing || now - holdSince >= HOLD_CAP_MS)) held = false;
    if (!held && missing < HOLD_MIN) holdArmed = true;
    return held;
  }

  // What the screen last showed, for tests and measuring: how many frames
  // were shown, and how many pictures the last of them lacked.
  AH.draw.shownFrames = 0;
  AH.draw.shownMissing = 0;

  AH.draw.end = function () {
    ground();
    if (!holdsFrame()) {
      // A screenshot draws every time: it is read back at once.
      if (AH.draw.exact || !sameOps(shown, ctx)) {
        play(ctx);
        shown = AH.draw.exact ? null : ctx;
      }
      placeRun();
      ++AH.draw.shownFrames;
      AH.draw.shownMissing = missing;
    }
    // Exact rasters are made only once every size on show held still since
    // the last frame: while anything zooms or slides, frames only copy.
    var keys = new Set(), still = true;
    for (var i = 0; i < wanted.length; ++i) {
      keys.add(wanted[i].key);
      if (!lastWanted.has(wanted[i].key)) still = false;
    }
    jobs.forEach(function (job, key) { if (!keys.has(key)) jobs.delete(key); });
    var t0 = performance.now(), asked = 0;
    for (var j = 0; j < wanted.length; ++j) {
      var w = wanted[j];
      if (pending.has(w.key)) continue;
      // The next frame asks again once the size holds still, shows what
      // is made now, or makes more of it; a raster made off the thread
      // asks for that frame itself when it comes in.
      if (!still) { busy = true; continue; }
      if (bitmaps && !w.art.noBitmap) {
        if (pending.size < MAX_PENDING && (!asked || performance.now() - t0 < ASK_MS)) { request(w); ++asked; }
        continue;
      }
      busy = true;
      var job = jobOf(w);
      while (job && performance.now() - t0 < BUDGET_MS) {
        if (band(job)) { finish(job); break; }
      }
    }
    unmade = 0;
    for (var k = 0; k < wanted.length; ++k) if (!pending.has(wanted[k].key)) ++unmade;
    lastWanted = keys;
    askDecodes();
    trim();
    // The first frame drawn at all, and the first that shows the whole
    // screen, every picture on it drawn.
    if (!AH.marks.firstDraw) AH.marks.firstDraw = performance.now();
    if (!AH.firstFrameAt && !missing) AH.shownFirstFrame();
    return busy;
  };

  // ---------------------------------------------------------- rasters

  // A w x h canvas holding what paint draws. Where the browser can, it holds
  // an image (a 'bitmaprenderer' canvas): shown under the stage, a 2D canvas
  // would be copied for the compositor at every frame that moves it.
  var offscreen = typeof OffscreenCanvas === 'function';
  function holding(bmp) {
    var c = document.createElement('canvas');
    c.width = bmp.width;
    c.height = bmp.height;
    c.getContext('bitmaprenderer').transferFromImageBitmap(bmp);
    return c;
  }
  function rasterCanvas(w, h, paint) {
    if (offscreen) {
      try {
        var o = new OffscreenCanvas(w, h);
        paint(o.getContext('2d'));
        return holding(o.transferToImageBitmap());
      } catch (e) {
        offscreen = false;  // no 2D offscreen canvas here, or no image from it
      }
    }
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    paint(c.getContext('2d'));
    return c;
  }

  function bytesOf(r) { return r.pw * r.ph * 4 * (1 + (r.copies ? r.copies.length : 0)); }

  // part: the full size W x H of the picture and the part [x0,x1) x [y0,y1) made.
  function make(a, part) {
    var c = rasterCanvas(part.x1 - part.x0, part.y1 - part.y0, function (g) {
      g.drawImage(a.img, -part.x0, -part.y0, part.W, part.H);
    });
    var r = { W: part.W, H: part.H, x0: part.x0, y0: part.y0, x1: part.x1, y1: part.y1, canvas: c, pw: c.width, ph: c.height, used: frame };
    a.rasters.push(r);
    cacheBytes += bytesOf(r);
    return r;
  }

  // Exact rasters and copies being made, for tests that wait for them.
  AH.draw.making = function () { return pending.size + unmade + copiesComing + copiesWaiting; };

  // The browser cuts a picture only on whole pixels of its own size, so the
  // part is widened to those; the raster's scale may then differ from the
  // one asked for by less than half a pixel across it, and it is placed by
  // its own (see placement).
  function request(w) {
    var a = w.art, p = w.part, nw = a.img.naturalWidth, nh = a.img.naturalHeight;
    if (!nw || !nh) { a.noBitmap = true; AH.draw.landed = true; return; }
    var kx = p.W / nw, ky = p.H / nh;
    var sx = Math.max(0, Math.floor(p.x0 / kx)), sy = Math.max(0, Math.floor(p.y0 / ky));
    var ex = Math.min(nw, Math.max(sx + 1, Math.ceil(p.x1 / kx))), ey = Math.min(nh, Math.max(sy + 1, Math.ceil(p.y1 / ky)));
    var rw = Math.max(1, Math.round((ex - sx) * kx)), rh = Math.max(1, Math.round((ey - sy) * ky));
    pending.set(w.key, true);
    createImageBitmap(a.img, sx, sy, ex - sx, ey - sy, { resizeWidth: rw, resizeHeight: rh }).then(function (bmp) {
      pending.delete(w.key);
      var c = holding(bmp);
      var r = { W: p.W, H: p.H, x0: sx * kx, y0: sy * ky, x1: ex * kx, y1: ey * ky, canvas: c, pw: c.width, ph: c.height, used: frame };
      a.rasters.push(r);
      cacheBytes += bytesOf(r);
      AH.draw.landed = true;
    }, function () {
      // This browser does not make rasters of this picture off the thread.
      pending.delete(w.key);
      a.noBitmap = true;
      AH.draw.landed = true;
    });
  }

  function covers(r, s) { return r.W === s.W && r.H === s.H && r.x0 <= s.x0 && r.y0 <= s.y0 && r.x1 >= s.x1 && r.y1 >= s.y1; }

  function jobOf(w) {
    var job = jobs.get(w.key);
    if (job) return job;
    // Wanted twice in one frame (a picture shown twice): made once.
    for (var i = 0; i < w.art.rasters.length; ++i) if (covers(w.art.rasters[i], w.part)) return null;
    var p = w.part, width = p.x1 - p.x0, height = p.y1 - p.y0;
    job = { key: w.key, art: w.art, part: p, canvas: document.createElement('canvas'), y: 0,
            rows: Math.max(1, Math.min(height, Math.floor(FIRST_SLICE_PX / width))) };
    job.canvas.width = width;
    job.canvas.height = height;
    job.ctx = job.canvas.getContext('2d');
    jobs.set(w.key, job);
    return job;
  }

  // One band of rows of a job's raster; true once the raster is whole.
  function band(job) {
    var p = job.part, width = p.x1 - p.x0, height = p.y1 - p.y0;
    var rows = Math.min(job.rows, height - job.y);
    var t0 = performance.now(), g = job.ctx;
    g.save();
    g.beginPath();
    g.rect(0, job.y, width, rows);
    g.clip();
    g.drawImage(job.art.img, -p.x0, -p.y0, p.W, p.H);
    g.restore();
    // The canvas draws lazily: reading a pixel makes the band now, in this
    // frame's budget, rather than all bands at once when the raster is shown.
    g.getImageData(0, job.y, 1, 1);
    var perRow = Math.max(1e-3, (performance.now() - t0) / rows);
    job.y += rows;
    job.rows = Math.max(1, Math.min(height, Math.round(SLICE_MS / perRow)));
    return job.y >= height;
  }

  function finish(job) {
    jobs.delete(job.key);
    var p = job.part;
    var r = { W: p.W, H: p.H, x0: p.x0, y0: p.y0, x1: p.x1, y1: p.y1, canvas: job.canvas, pw: job.canvas.width, ph: job.canvas.height, used: frame };
    job.art.rasters.push(r);
    cacheBytes += bytesOf(r);
  }

  // The raster whose scale is nearest to the one wanted and that shows the
  // part seen. A picture whose size keeps changing (a pulse, a long slide)
  // never gets its exact raster made band by band, so a coarse stand-in is
  // given up after a while ('coarse'), and a raster of the size then shown
  // is made at once.
  function standIn(a, W, seen, still) {
    var best = null, bestScore = Infinity;
    for (var i = 0; i < a.rasters.length; ++i) {
      var r = a.rasters[i], k = r.W / W;
      var sx = (seen.x - a.x) / a.w * r.W, sy = (seen.y - a.y) / a.h * r.H;
      var ex = (seen.x + seen.w - a.x) / a.w * r.W, ey = (seen.y + seen.h - a.y) / a.h * r.H;
      if (r.x0 > sx + 1 || r.y0 > sy + 1 || r.x1 < ex - 1 || r.y1 < ey - 1) continue;
      var score = Math.abs(Math.log(k));
      if (score < bestScore) { bestScore = score; best = r; }
    }
    if (best && bestScore > COARSE && !still) {
      if (a.coarseAt !== frame - 1 && a.coarseAt !== frame) a.coarseSince = frame;
      a.coarseAt = frame;
      if (frame - a.coarseSince >= COARSE_FRAMES) { a.coarse = best; return 'coarse'; }
    } else {
      a.coarseAt = undefined;
    }
    return best;
  }

  function trim() {
    if (cacheBytes <= CACHE_LIMIT) return;
    var all = [];
    AH.art.list.forEach(function (a) { a.rasters.forEach(function (r) { all.push([a, r]); }); });
    all.sort(function (p, q) { return p[1].used - q[1].used; });
    for (var i = 0; i < all.length && cacheBytes > CACHE_LIMIT; ++i) {
      if (all[i][1].used === frame) break;  // a frame keeps what it draws
      var a = all[i][0];
      a.rasters.splice(a.rasters.indexOf(all[i][1]), 1);
      cacheBytes -= bytesOf(all[i][1]);
      all[i][1].dropped = true;  // a copy of it coming in is not kept
    }
  }

  // Where raster pixels go on the canvas being drawn into.
  function placement(a, r, m) {
    // Raster pixel (u, v) is the picture's point (x + (x0 + u s) w / W, y + (y0 + v t) h / H),
    // s and t its pixels' size in those of W x H: 1 but for rasters cut by the browser.
    var kx = a.w / r.W * (r.x1 - r.x0) / r.pw, ky = a.h / r.H * (r.y1 - r.y0) / r.ph;
    var px = a.x + r.x0 * a.w / r.W, py = a.y + r.y0 * a.h / r.H;
    var sx = m[0] * kx, sy = m[3] * ky;
    var tx = m[0] * px + m[2] * py + m[4] - ox, ty = m[1] * px + m[3] * py + m[5] - oy;
    // A raster shown at its own size goes on whole pixels, as on the
    // desktop: the canvas then copies it rather than filtering every pixel.
    if (m[1] === 0 && m[2] === 0 && Math.abs(sx - 1) * r.pw < 0.5 && Math.abs(sy - 1) * r.ph < 0.5)
      return [1, 0, 0, 1, Math.round(tx), Math.round(ty)];
    return [sx, m[1] * kx, m[2] * ky, sy, tx, ty];
  }

  // Whether the box b lies wholly outside what is being drawn into: the
  // canvas, or a glow's layer.
  function outOfView(b) {
    var l = layers.length ? layers[layers.length - 1] : null;
    var vw = l ? l.w : canvasW, vh = l ? l.h : canvasH;
    return b[2] <= 0 || b[3] <= 0 || b[0] >= vw || b[1] >= vh;
  }

  function blit(a, r, m, alpha) {
    var t = placement(a, r, m);
    var b = boxOf(t, r.pw, r.ph);
    var el = underFits(b) && viewOf(r);
    if (el && (el.parentNode || newUnder < NEW_UNDER_MAX)) {
      if (!el.parentNode) ++newUnder;
      putUnder(el, r, t, alpha);
      return;
    }
    if (el) busy = true;  // the next frame moves it under
    drawnOnCanvas(b);
    ctx.globalAlpha = alpha;
    ctx.setTransform(t[0], t[1], t[2], t[3], t[4], t[5]);
    ctx.drawImage(r.canvas, 0, 0);
    r.used = frame;
  }

  // A raster of a picture first shown, or null once this frame has spent its
  // time on them: the picture is then left for the next frame.
  function madeInBudget(a, part) {
    if (!makes.allows()) {
      busy = true;
      toMake.push({ art: a, part: part });
      return null;
    }
    var t0 = performance.now(), r = make(a, part);
    makes.took(performance.now() - t0);
    return r;
  }

  // The pictures this frame found undecoded handed to the browser to decode,
  // as many as its time allows (all of them for a screenshot).
  function askDecodes() {
    for (var i = 0; i < undecoded.length; ++i) {
      if (undecoded[i].decoding) continue;
      if (!decodes.allows()) { busy = true; break; }
      var t0 = performance.now();
      AH.art.decode(undecoded[i]);
      decodes.took(performance.now() - t0);
    }
  }

  AH.draw.art = function (id, a0, b0, c0, d0, e0, f0, alpha) {
    var a = AH.art.list[id];
    if (a.broken) return;  // a picture that cannot be decoded draws nothing, as on the desktop
    if (!a.ready) {
      // Drawn again when it is decoded (AH.draw.arrived), or by the next
      // frame if this one has no time to ask for it.
      if (undecoded.indexOf(a) < 0) undecoded.push(a);
      a.awaited = true;
      if (AH.draw.exact) busy = true;
      ++missing;
      return;
    }
    var W = Math.round(a.w * Math.hypot(a0, b0)), H = Math.round(a.h * Math.hypot(c0, d0));
    if (W < 1 || H < 1 || W > 1 << 22 || H > 1 << 22) return;
    // Out of view, a picture is neither made nor drawn: drawn on the canvas,
    // it would make the frame's calls differ from the last one's at every
    // step of a zoom, which moves most of a room out of view.
    var m = [a0, b0, c0, d0, e0, f0];
    var box = boxOf([a0, b0, c0, d0, e0 - ox + a0 * a.x + c0 * a.y, f0 - oy + b0 * a.x + d0 * a.y], a.w, a.h);
    if (outOfView(box)) return;
    var cw = canvasW, ch = canvasH;
    var part;
    var whole = W <= WHOLE_FACTOR * cw && H <= WHOLE_FACTOR * ch && W <= MAX_SIDE && H <= MAX_SIDE;
    var seen = { x: a.x, y: a.y, w: a.w, h: a.h };
    if (whole) {
      part = { W: W, H: H, x0: 0, y0: 0, x1: W, y1: H };
    } else {
      if (Math.abs(b0) > 1e-9 || Math.abs(c0) > 1e-9) {
        // A big turned picture: drawn straight from the vector image.
        drawnOnCanvas(box);
        ctx.globalAlpha = alpha;
        ctx.setTransform(a0, b0, c0, d0, e0 - ox, f0 - oy);
        ctx.drawImage(a.img, a.x, a.y, a.w, a.h);
        return;
      }
      // Only the part in view, at the exact scale: a 25x zoom stays as crisp as 1x.
      var sx = W / a.w, sy = H / a.h;
      var vx0 = (-e0 / a0 - a.x) * sx, vy0 = (-f0 / d0 - a.y) * sy;
      var vx1 = vx0 + cw * sx / a0, vy1 = vy0 + ch * sy / d0;
      if (vx0 > vx1) { var t = vx0; vx0 = vx1; vx1 = t; }
      if (vy0 > vy1) { var u = vy0; vy0 = vy1; vy1 = u; }
      var need = { W: W, H: H, x0: Math.max(0, Math.floor(vx0)), y0: Math.max(0, Math.floor(vy0)),
                   x1: Math.min(W, Math.ceil(vx1)), y1: Math.min(H, Math.ceil(vy1)) };
      if (need.x1 <= need.x0 || need.y1 <= need.y0) return;
      seen = { x: a.x + need.x0 / sx, y: a.y + need.y0 / sy, w: (need.x1 - need.x0) / sx, h: (need.y1 - need.y0) / sy };
      var have = null;
      for (var i = 0; i < a.rasters.length; ++i) {
        if (covers(a.rasters[i], need)) { have = a.rasters[i]; break; }
      }
      if (have) { blit(a, have, m, alpha); return; }
      part = { W: W, H: H, x0: Math.max(0, need.x0 - VIEW_MARGIN), y0: Math.max(0, need.y0 - VIEW_MARGIN),
               x1: Math.min(W, need.x1 + VIEW_MARGIN), y1: Math.min(H, need.y1 + VIEW_MARGIN) };
    }
    var r = null;
    for (var j = 0; j < a.rasters.length && !r; ++j) if (covers(a.rasters[j], part)) r = a.rasters[j];
    if (!r) {
      var key = id + ':' + part.W + 'x' + part.H + ':' + part.x0 + ',' + part.y0;
      var stand = AH.draw.exact ? null : standIn(a, W, seen, lastWanted.has(key)), coarse = null;
      if (stand === 'coarse') {
        stand = null;
        coarse = a.coarse;  // shown again should this frame have no time to make the raster
      } else if (!stand && !AH.draw.exact && (part.x1 - part.x0) * (part.y1 - part.y0) > QUICK_PX) {
        // Shown for the first time (a new room, a zoom's close-up): a small
        // raster of the whole picture, scaled up, until the exact one is made.
        var k = Math.sqrt(QUICK_PX / (W * H)), qw = Math.max(1, Math.round(W * k)), qh = Math.max(1, Math.round(H * k));
        stand = madeInBudget(a, { W: qw, H: qh, x0: 0, y0: 0, x1: qw, y1: qh });
        if (!stand) { ++missing; return; }
      }
      if (stand) {
        r = stand;
        wanted.push({ key: key, art: a, part: part });
      } else {
        r = madeInBudget(a, part) || coarse;
        if (!r) { ++missing; return; }
      }
    }
    blit(a, r, m, alpha);
  };

  // ---------------------------------------------------------- captions

  AH.draw.caption = function (key, a0, b0, c0, d0, e0, f0, alpha) {
    var c = AH.text.canvasOf(key);
    if (!c) return;
    drawnOnCanvas(boxOf([a0, b0, c0, d0, e0 - ox, f0 - oy], c.width, c.height));
    ctx.globalAlpha = alpha;
    ctx.setTransform(a0, b0, c0, d0, e0 - ox, f0 - oy);
    ctx.drawImage(c, 0, 0);
  };

  // ---------------------------------------------------------- glow

  AH.draw.glowBegin = function (x, y, w, h) {
    drawnOnCanvas([x, y, x + w, y + h]);
    var c = spare.pop() || document.createElement('canvas');
    c.isLayer = true;
    if (c.width < w || c.height < h) { c.width = Math.max(c.width, w); c.height = Math.max(c.height, h); }
    var g = c.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.clearRect(0, 0, c.width, c.height);
    layers.push({ canvas: c, ctx: ctx, ox: ox, oy: oy, x: x, y: y, w: w, h: h });
    ctx = g;
    ox = x;
    oy = y;
  };

  AH.draw.glowEnd = function (rgba, alpha, sigmaX, sigmaY, strength, inner, knockout) {
    var l = layers.pop();
    var layerCtx = ctx;
    ctx = l.ctx;
    ox = l.ox;
    oy = l.oy;
    var r = rgba >>> 24, g = (rgba >>> 16) & 255, b = (rgba >>> 8) & 255, a = (rgba & 255) / 255;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    var dx = l.x - ox, dy = l.y - oy;
    // The shadow of the layer alone, cast from far off the canvas onto the shape.
    var FAR = 100000;
    ctx.shadowColor = 'rgba(' + r + ',' + g + ',' + b + ',' + (a * alpha) + ')';
    ctx.shadowBlur = sigmaX + sigmaY;  // a canvas blur of B is a Gaussian of deviation B / 2
    ctx.shadowOffsetX = FAR;
    ctx.shadowOffsetY = 0;
    // Strength multiplies the glow's opacity; each pass adds one more coat.
    var coats = Math.max(1, Math.min(8, Math.round(strength)));
    for (var i = 0; i < coats; ++i)
      ctx.drawImage(l.canvas, 0, 0, l.w, l.h, dx - FAR, dy, l.w, l.h);
    ctx.restore();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (!knockout) ctx.drawImage(l.canvas, 0, 0, l.w, l.h, dx, dy, l.w, l.h);
    spare.push(l.canvas);
    void layerCtx;
    void inner;
  };

  // ---------------------------------------------------------- screenshots

  // Draws until every picture is decoded and exact, then gives the PNG.
  AH.draw.shot = function () {
    AH.draw.exact = true;
    function round(n) {
      var stillBusy = AH.call('ah_draw');
      if (!stillBusy || n > 30) {
        AH.draw.exact = false;
        return Promise.resolve(canvas.toDataURL('image/png').replace(/^data:image\/png;base64,/, ''));
      }
      return AH.art.decodeAll().then(function () { return round(n + 1); });
    }
    return round(0);
  };
})(AH);
