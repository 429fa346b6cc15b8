#pragma once

// The page's side of the game (page/ah*.js), called from the wasm module.
// Coordinates are canvas pixels; matrices are a b c d e f as in the canvas.
extern "C" {
// ---- pictures
int ah_js_art_register(const char* path, double x, double y, double w, double h);
// Fills `out` with w*h alpha bytes of the picture drawn whole; 0 while it is not decoded.
int ah_js_art_mask(int art, int w, int h, unsigned char* out);
// Copies up to `max` bytes from the start of a file of the asset pack into
// `out`: the number copied, or -1 when the pack has no such file.
int ah_js_pack_head(const char* path, unsigned char* out, int max);
// The view box the pack's index gives a picture it holds for later: 1 and
// x, y, w, h in out; 0 if it gives none.
int ah_js_pack_view(const char* path, double* out);

// ---- frames
int ah_js_canvas_width();
int ah_js_canvas_height();
// 0 when the page does not draw this frame (it holds what it shows).
int ah_js_frame_begin();
// Whether the page still prepares pictures the last frame showed as stand-ins.
int ah_js_frame_end();
void ah_js_draw_art(int art, double a, double b, double c, double d, double e, double f, double alpha);
void ah_js_glow_begin(double x, double y, double w, double h);
void ah_js_glow_end(int rgba, double alpha, double sigmaX, double sigmaY, double strength, int inner, int knockout);
void ah_js_set_hand(int hand);

// ---- captions
double ah_js_measure(const char* text, int px, int bold);
// Ascent and descent of the Latin face at `px`, packed as ascent * 4096 + descent.
int ah_js_font_metrics(int px, int bold);
// Ink of `text` above and below the baseline, packed likewise.
int ah_js_ink(const char* text, int px, int bold);
int ah_js_caption_ready(double key, int w, int h);
void ah_js_caption_begin(double key, int w, int h, int rgba, int px, int bold);
void ah_js_caption_line(const char* text, double x, double baseline, int rtl);
void ah_js_draw_caption(double key, double a, double b, double c, double d, double e, double f, double alpha);

// ---- world outside
void ah_js_sound_play(const char* file, int loops);
void ah_js_sound_stop();
void ah_js_sound_effect(const char* file);
void ah_js_sound_stop_effects();
void ah_js_open_link(const char* url);
// Opens a packed file (a page of the game's own) in a new tab.
void ah_js_open_packed_page(const char* path);
// A stored text (malloc'ed, the caller frees it) or null when there is none.
char* ah_js_store_read(const char* name);
int ah_js_store_write(const char* name, const char* text);
void ah_js_leave();
// Notes the time a step of the start was done, for measuring the start.
void ah_js_mark(const char* step);
}
