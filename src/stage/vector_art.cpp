#include "stage/vector_art.hpp"

#include <SDL.h>
#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <string_view>
#include <vector>

#include "stage/asset_error.hpp"
#include "stage/render/pixels.hpp"
#include "stage/render/svg_rewrite.hpp"

// Rasters come out as SDL_PIXELFORMAT_ARGB8888 with straight (not
// premultiplied) alpha: cairo's premultiplied pixels are converted once here,
// so that every SDL renderer, the software one included, blends them with the
// plain SDL_BLENDMODE_BLEND and a texture alpha modulation.

namespace stage {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using FilePtr = std::unique_ptr<GFile, GObjectUnref>;
using StreamPtr = std::unique_ptr<GInputStream, GObjectUnref>;

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct CairoDestroy {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// librsvg words its XML errors as "... on line 12 column 3 ...".
int lineOf(const std::string& message) {
  for (auto at = message.find("line "); at != std::string::npos; at = message.find("line ", at + 1)) {
    int line = 0;
    bool digits = false;
    for (auto i = at + 5; i < message.size() && message[i] >= '0' && message[i] <= '9' && line < 100000000; ++i) {
      line = line * 10 + (message[i] - '0');
      digits = true;
    }
    if (digits) return line;
  }
  return 0;
}

HandlePtr parse(const std::string& source, const std::filesystem::path& file) {
  // The base file lets the picture refer to images next to it.
  FilePtr base(g_file_new_for_path(file.c_str()));
  StreamPtr stream(g_memory_input_stream_new_from_data(source.data(), static_cast<gssize>(source.size()), nullptr));
  GError* raw = nullptr;
  HandlePtr h(rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &raw));
  ErrorPtr err(raw);
  if (!h) {
    std::string message = err ? err->message : "cannot read the picture";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw AssetError(file.string(), lineOf(message), message);
  }
  return h;
}

// The hit mask is the whole picture drawn once at a coarse resolution,
// made only for pictures that are hit-tested.
constexpr int kMaskMaxSide = 1024;
constexpr int kMaskMinSide = 64;  // keeps small icons' holes and notches visible
constexpr std::uint8_t kOpaqueAlpha = 26;  // ~10 %: soft shadows and glints do not catch the pointer
constexpr std::size_t kIdleHandles = 4;
// How much bigger than the raster the document must be at the raster's scale
// before a cut-down document is worth parsing (a few milliseconds).
constexpr double kCutFactor = 4;

// Which cells of the mask grid are opaque, a bit each: a room background's
// mask is 128 KB rather than a megabyte.
struct HitMask {
  int w = 0, h = 0;
  std::vector<std::uint64_t> bits;

  HitMask(int width, int height)
      : w(width), h(height), bits((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 63) / 64) {}
  static std::size_t index(int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  }
  void set(int x, int y) {
    std::size_t i = index(x, y, w);
    bits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  bool at(int x, int y) const {
    std::size_t i = index(x, y, w);
    return (bits[i / 64] >> (i % 64) & 1) != 0;
  }
};

// What a release takes from a picture.
struct Parsed {
  std::vector<HandlePtr> handles;
  std::unique_ptr<const HitMask> mask;
};

// The viewBox of the root element, read without parsing the document; none
// when it is not written plainly as four numbers.
std::optional<Rect> quickViewBox(const std::string& source) {
  auto svg = source.find("<svg");
  if (svg == std::string::npos) return std::nullopt;
  auto end = source.find('>', svg);
  if (end == std::string::npos) return std::nullopt;
  std::string_view tag(source.data() + svg, end - svg);
  auto at = tag.find("viewBox=");
  if (at == std::string_view::npos || at + 9 >= tag.size()) return std::nullopt;
  char quote = tag[at + 8];
  if (quote != '"' && quote != '\'') return std::nullopt;
  auto close = tag.find(quote, at + 9);
  if (close == std::string_view::npos) return std::nullopt;
  std::string numbers(tag.substr(at + 9, close - at - 9));
  std::replace(numbers.begin(), numbers.end(), ',', ' ');
  std::istringstream in(numbers);
  Rect r;
  if (!(in >> r.x >> r.y >> r.w >> r.h) || r.empty() || !std::isfinite(r.w) || !std::isfinite(r.h)) return std::nullopt;
  std::string rest;
  if (in >> rest) return std::nullopt;
  return r;
}

// The size a parsed document gives itself.
Rect sizeOf(RsvgHandle* h) {
  gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
  RsvgLength w{}, hh{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hh, &hasBox, &box);
  if (hasBox) return {box.x, box.y, box.width, box.height};
  double pw = 0, ph = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph)) return {0, 0, pw, ph};
  return {};
}

}  // namespace

struct VectorArt::Impl {
  std::filesystem::path file;
  std::string source;  // kept so that a document can be parsed again whenever one is needed
  Rect viewBox;
  bool composites = false;  // has elements librsvg paints through scratch surfaces

  // The first use parses the picture, on whichever thread needs it first,
  // and settles the text it is drawn from.
  std::once_flag parsedOnce;
  std::optional<AssetError> broken;
  std::once_flag reportOnce;

  // librsvg handles must not be used by two threads at once. Rather than one
  // lock per picture, which would stall the main thread behind the worker on
  // the room both are drawing, each caller leases a handle of its own; a
  // spare is made by parsing the kept source again. A leased handle belongs
  // to its caller alone, so a release never takes one that is in use.
  std::mutex poolMutex;
  std::vector<HandlePtr> idle;

  // Held while the mask is made, so that it is made once.
  std::mutex maskMutex;
  std::unique_ptr<const HitMask> mask;

  // The picture is drawn from its text with its translucent shapes made
  // cheaper to paint, and only that text is parsed; errors name lines of
  // the file as written, so a failure parses the text as written to say
  // where it is broken.
  void parseOnce() {
    std::call_once(parsedOnce, [this] {
      HandlePtr h;
      std::string faster = render::foldShapeOpacity(source);
      if (faster != source) {
        try {
          h = parse(faster, file);
          source = std::move(faster);
        } catch (const AssetError&) {
          // Drawn from the source as written, if that parses.
        }
      }
      try {
        if (!h) h = parse(source, file);
      } catch (const AssetError& e) {
        broken = e;
        return;
      }
      composites = render::composites(source);
      std::lock_guard lock(poolMutex);
      idle.push_back(std::move(h));
    });
  }
  // A picture found broken in the middle of the game draws nothing, and says
  // so once, with its file and line, however often it is parsed again.
  void report(const AssetError& e) {
    std::call_once(reportOnce, [&] { std::cerr << "afterhours: " << e.what() << "\n"; });
  }
  bool usable() {
    parseOnce();
    if (!broken) return true;
    report(*broken);
    return false;
  }

  // Null, reported, when the text no longer parses.
  HandlePtr lease() {
    {
      std::lock_guard lock(poolMutex);
      if (!idle.empty()) {
        HandlePtr h = std::move(idle.back());
        idle.pop_back();
        return h;
      }
    }
    try {
      return parse(source, file);
    } catch (const AssetError& e) {
      report(e);
      return nullptr;
    }
  }
  void giveBack(HandlePtr h) {
    std::lock_guard lock(poolMutex);
    if (idle.size() < kIdleHandles) idle.push_back(std::move(h));
  }

  std::unique_ptr<HitMask> emptyMask() const {
    double side = std::max(viewBox.w, viewBox.h);
    double k = std::clamp(1.0, kMaskMinSide / side, kMaskMaxSide / side);
    return std::make_unique<HitMask>(std::clamp(static_cast<int>(std::ceil(viewBox.w * k)), 1, kMaskMaxSide),
                                     std::clamp(static_cast<int>(std::ceil(viewBox.h * k)), 1, kMaskMaxSide));
  }

  // Each cell of the mask takes the pixel of `s` at its centre; `s` shows
  // the whole viewBox at the mask's size or finer.
  static void fill(HitMask& m, const SDL_Surface& s) {
    const auto* base = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < m.h; ++y) {
      int sy = std::min(s.h - 1, static_cast<int>((y + 0.5) * s.h / m.h));
      const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(sy) * s.pitch);
      for (int x = 0; x < m.w; ++x) {
        int sx = std::min(s.w - 1, static_cast<int>((x + 0.5) * s.w / m.w));
        if ((row[sx] >> 24) > kOpaqueAlpha) m.set(x, y);
      }
    }
  }

  std::unique_ptr<const HitMask> buildMask(const VectorArt& art) const {
    auto m = emptyMask();
    SurfacePtr s = art.render(viewBox, m->w, m->h);
    if (s) fill(*m, *s);
    return m;
  }
};

VectorArt::VectorArt() : impl_(std::make_unique<Impl>()) {}
VectorArt::~VectorArt() = default;

std::shared_ptr<VectorArt> VectorArt::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(file.string(), 0, "cannot open the picture");
  std::error_code ec;
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes)
    throw AssetError(file.string(), 0,
                     "the picture is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " bytes a picture of the game may have");
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw AssetError(file.string(), 0, "cannot read the picture");

  std::shared_ptr<VectorArt> art(new VectorArt());
  Impl& impl = *art->impl_;
  impl.file = file;
  impl.source = std::move(source);
  if (auto vb = quickViewBox(impl.source)) {
    impl.viewBox = *vb;
    return art;
  }
  // Without a plain viewBox only the parser knows the size: parse now.
  art->check();
  HandlePtr h = impl.lease();
  if (!h) throw AssetError(file.string(), 0, "cannot read the picture");
  impl.viewBox = sizeOf(h.get());
  impl.giveBack(std::move(h));
  if (impl.viewBox.empty() || !std::isfinite(impl.viewBox.w) || !std::isfinite(impl.viewBox.h))
    throw AssetError(file.string(), 0, "the picture has neither a viewBox nor a size in pixels");
  return art;
}

std::shared_ptr<VectorArt> VectorArt::loadIfFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return load(file);
}

void VectorArt::check() const {
  impl_->parseOnce();
  if (impl_->broken) throw *impl_->broken;
}

const std::filesystem::path& VectorArt::file() const { return impl_->file; }
Rect VectorArt::viewBox() const { return impl_->viewBox; }

SurfacePtr VectorArt::render(const Rect& region, int pixelW, int pixelH) const {
  if (pixelW <= 0 || pixelH <= 0 || region.empty() || !impl_->usable()) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, pixelW, pixelH, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  // Cairo's ARGB32 is the same native-endian word as SDL's ARGB8888, so cairo
  // paints straight into the SDL surface when the row pitches agree.
  bool shared = s->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixelW);
  std::unique_ptr<cairo_surface_t, CairoDestroy> cs(
      shared ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels), CAIRO_FORMAT_ARGB32,
                                                   pixelW, pixelH, s->pitch)
             : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelW, pixelH));
  if (cairo_surface_status(cs.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  {
    std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(cs.get()));
    const Rect& vb = impl_->viewBox;
    const double sx = pixelW / region.w, sy = pixelH / region.h;
    // librsvg makes its scratch surfaces as big as the whole document at this
    // scale: when that is many times the part drawn, a document cut down to
    // the region, parsed afresh, is drawn much faster.
    HandlePtr cut;
    if (impl_->composites && vb.w * sx * vb.h * sy > kCutFactor * pixelW * pixelH) {
      if (auto source = render::withViewBox(impl_->source, region)) {
        try {
          cut = parse(*source, impl_->file);
        } catch (const AssetError&) {
          // Drawn from the whole document instead.
        }
      }
    }
    // Nothing outside the viewBox is part of the picture (a tile cut from a
    // larger drawing relies on it), also when the region reaches past it.
    cairo_rectangle(cr.get(), (vb.x - region.x) * sx, (vb.y - region.y) * sy, vb.w * sx, vb.h * sy);
    cairo_clip(cr.get());
    const bool isCut = cut != nullptr;
    HandlePtr h = isCut ? std::move(cut) : impl_->lease();
    if (!h) return nullptr;
    // The cut document fills the raster by itself.
    RsvgRectangle viewport{0, 0, double(pixelW), double(pixelH)};
    if (!isCut) {
      cairo_scale(cr.get(), sx, sy);
      cairo_translate(cr.get(), -region.x, -region.y);
      // A viewport equal to the viewBox makes the document's own mapping the
      // identity, so the transform above alone decides what lands where.
      viewport = {vb.x, vb.y, vb.w, vb.h};
    }
    GError* raw = nullptr;
    rsvg_handle_render_document(h.get(), cr.get(), &viewport, &raw);
    // A picture that fails half way keeps what was drawn; parsing already
    // caught the broken files.
    ErrorPtr err(raw);
    if (!isCut) impl_->giveBack(std::move(h));
  }
  cairo_surface_flush(cs.get());
  if (!shared) {
    const unsigned char* src = cairo_image_surface_get_data(cs.get());
    int stride = cairo_image_surface_get_stride(cs.get());
    for (int y = 0; y < pixelH; ++y)
      std::copy_n(src + static_cast<std::ptrdiff_t>(y) * stride, pixelW * 4,
                  static_cast<unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  }
  render::unpremultiply(*s);
  return s;
}

bool VectorArt::opaqueAt(Point p) const {
  const Rect& vb = impl_->viewBox;
  if (!vb.contains(p)) return false;
  std::lock_guard lock(impl_->maskMutex);
  if (!impl_->mask) impl_->mask = impl_->buildMask(*this);
  const HitMask& m = *impl_->mask;
  int mx = std::clamp(static_cast<int>((p.x - vb.x) / vb.w * m.w), 0, m.w - 1);
  int my = std::clamp(static_cast<int>((p.y - vb.y) / vb.h * m.h), 0, m.h - 1);
  return m.at(mx, my);
}

void VectorArt::maskFrom(const SDL_Surface& whole) const {
  std::unique_lock lock(impl_->maskMutex, std::try_to_lock);
  if (!lock.owns_lock() || impl_->mask) return;  // made, or being made
  auto m = impl_->emptyMask();
  if (whole.w < m->w || whole.h < m->h) return;
  Impl::fill(*m, whole);
  impl_->mask = std::move(m);
}

std::shared_ptr<void> VectorArt::release() const {
  Parsed dropped;
  {
    std::lock_guard lock(impl_->poolMutex);
    dropped.handles.swap(impl_->idle);
  }
  {
    // A mask being made now is in use: it stays.
    std::unique_lock lock(impl_->maskMutex, std::try_to_lock);
    if (lock.owns_lock()) dropped.mask = std::move(impl_->mask);
  }
  if (dropped.handles.empty() && !dropped.mask) return nullptr;
  return std::make_shared<Parsed>(std::move(dropped));
}

}  // namespace stage
