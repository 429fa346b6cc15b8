// Captions with canvas text in the bundled Noto faces (loaded as web fonts:
// the Latin ones before the game starts, the others right after). The game lays them out through these measures;
// the browser shapes each line and orders it by its direction.
'use strict';
(function (AH) {
  var FAMILIES = '"AH Sans", "AH Arabic", "AH Hebrew", "AH Devanagari", "AH CJK", sans-serif';
  var measurer = document.createElement('canvas').getContext('2d');
  var captions = new Map();  // key -> canvas
  var order = [];            // keys, oldest first
  var CAPTIONS_KEPT = 400;
  var current = null;

  function font(px, bold) { return (bold ? 'bold ' : '') + px + 'px ' + FAMILIES; }

  AH.text = {
    measure: function (text, px, bold) {
      measurer.font = font(px, bold);
      return measurer.measureText(text).width;
    },
    metrics: function (px, bold) {
      measurer.font = font(px, bold);
      var m = measurer.measureText('H');
      var ascent = Math.ceil(m.fontBoundingBoxAscent), descent = Math.ceil(m.fontBoundingBoxDescent);
      return Math.min(4095, Math.max(0, ascent)) * 4096 + Math.min(4095, Math.max(0, descent));
    },
    ink: function (text, px, bold) {
      measurer.font = font(px, bold);
      var m = measurer.measureText(text);
      var rise = Math.max(0, Math.ceil(m.actualBoundingBoxAscent)), drop = Math.max(0, Math.ceil(m.actualBoundingBoxDescent));
      if (rise + drop === 0) return 0;
      return Math.min(4095, rise) * 4096 + Math.min(4095, drop);
    },
    ready: function (key, w, h) {
      var c = captions.get(key);
      return !!c && c.width === w && c.height === h;
    },
    begin: function (key, w, h, rgba, px, bold) {
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var g = c.getContext('2d');
      g.font = font(px, bold);
      g.textBaseline = 'alphabetic';
      g.textAlign = 'left';
      g.fillStyle = 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) + ',' +
                    ((rgba & 255) / 255) + ')';
      current = g;
      if (!captions.has(key)) order.push(key);
      captions.set(key, c);
      while (order.length > CAPTIONS_KEPT) captions.delete(order.shift());
    },
    line: function (text, x, baseline, rtl) {
      current.direction = rtl ? 'rtl' : 'ltr';
      current.fillText(text, x, baseline);
    },
    canvasOf: function (key) { return captions.get(key); },
    // Faces arrived: every caption is laid out and drawn again with them.
    forget: function () {
      captions.clear();
      order = [];
    },
  };
})(AH);
