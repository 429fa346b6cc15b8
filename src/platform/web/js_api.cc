/*
 * Lets the C++ side call the page's JavaScript: EM_JS gives each body a C symbol matching a
 * declaration in the header. Numbers cross as they are, while a string crosses as an address in
 * the module's memory and is decoded by UTF8ToString before the page sees it. Output buffers also
 * go over as bare addresses, for the page to fill before the call returns. Nothing is kept here
 * between calls.
 */
#include "platform/web/js_api.hpp"

#include <emscripten.h>

// Thin forwarders: the page's scripts do the work, under the AH object.

EM_JS(int, ah_js_art_register, (const char* path, double x, double y, double w, double h),
      { return AH.art.register(UTF8ToString(path), x, y, w, h); });
EM_JS(int, ah_js_art_mask, (int art, int w, int h, unsigned char* out),
      { return AH.art.mask(art, w, h, out); });
EM_JS(int, ah_js_pack_head, (const char* path, unsigned char* out, int max),
      { return AH.packHead(UTF8ToString(path), out, max); });
// The address counts bytes, while each value takes eight; packedViewBox passes room for four
// doubles.
EM_JS(int, ah_js_pack_view, (const char* path, double* out),
      { return AH.packView(UTF8ToString(path), out); });

EM_JS(int, ah_js_canvas_width, (), { return AH.draw.width(); });
EM_JS(int, ah_js_canvas_height, (), { return AH.draw.height(); });
EM_JS(int, ah_js_frame_begin, (), { return AH.draw.begin() ? 1 : 0; });
EM_JS(int, ah_js_frame_end, (), { return AH.draw.end() ? 1 : 0; });
EM_JS(void, ah_js_draw_art, (int art, double a, double b, double c, double d, double e, double f, double alpha),
      { AH.draw.art(art, a, b, c, d, e, f, alpha); });
EM_JS(void, ah_js_glow_begin, (double x, double y, double w, double h), { AH.draw.glowBegin(x, y, w, h); });
// A wasm int reaches JavaScript signed, so a colour with its top bit set would be negative; >>> 0
// makes it unsigned: -16777216 becomes 4278190080 (0xFF000000).
EM_JS(void, ah_js_glow_end,
      (int rgba, double alpha, double sigmaX, double sigmaY, double strength, int inner, int knockout),
      { AH.draw.glowEnd(rgba >>> 0, alpha, sigmaX, sigmaY, strength, inner, knockout); });
EM_JS(void, ah_js_set_hand, (int hand), { AH.draw.hand(hand); });

EM_JS(double, ah_js_measure, (const char* text, int px, int bold),
      { return AH.text.measure(UTF8ToString(text), px, bold); });
EM_JS(int, ah_js_font_metrics, (int px, int bold), { return AH.text.metrics(px, bold); });
EM_JS(int, ah_js_ink, (const char* text, int px, int bold),
      { return AH.text.ink(UTF8ToString(text), px, bold); });
EM_JS(int, ah_js_caption_ready, (double key, int w, int h), { return AH.text.ready(key, w, h) ? 1 : 0; });
EM_JS(void, ah_js_caption_begin, (double key, int w, int h, int rgba, int px, int bold),
      { AH.text.begin(key, w, h, rgba >>> 0, px, bold); });
EM_JS(void, ah_js_caption_line, (const char* text, double x, double baseline, int rtl),
      { AH.text.line(UTF8ToString(text), x, baseline, rtl); });
EM_JS(void, ah_js_draw_caption, (double key, double a, double b, double c, double d, double e, double f, double alpha),
      { AH.draw.caption(key, a, b, c, d, e, f, alpha); });

EM_JS(void, ah_js_sound_play, (const char* file, int loops), { AH.sound.play(UTF8ToString(file), loops); });
EM_JS(void, ah_js_sound_stop, (), { AH.sound.stopAll(); });
EM_JS(void, ah_js_sound_effect, (const char* file), { AH.sound.effect(UTF8ToString(file)); });
EM_JS(void, ah_js_sound_stop_effects, (), { AH.sound.stopEffects(); });
EM_JS(void, ah_js_open_link, (const char* url), { AH.openLink(UTF8ToString(url)); });
EM_JS(void, ah_js_open_packed_page, (const char* path), { AH.openPackedPage(UTF8ToString(path)); });
// Only null means no store; an empty text still returns an allocated string holding just its
// terminator. The size counts UTF-8 bytes, not characters, plus one for the terminator: "é" needs
// 3. The block comes from the module's own heap, so Store can release it with std::free.
EM_JS(char*, ah_js_store_read, (const char* name), {
  var text = AH.store.read(UTF8ToString(name));
  if (text === null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// Store::flush adopts the merged values only on 1; on 0 it reports a failed save.
EM_JS(int, ah_js_store_write, (const char* name, const char* text),
      { return AH.store.write(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, ah_js_leave, (), { AH.leave(); });
// Marking the same step again overwrites its earlier time.
EM_JS(void, ah_js_mark, (const char* step), { AH.marks[UTF8ToString(step)] = performance.now(); });
