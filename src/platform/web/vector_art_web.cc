#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/web/js_api.hpp"
#include "stage/asset_error.hpp"
#include "stage/vector_art.hpp"

// In the browser a picture is an image the page decodes from the SVG file;
// the game only needs its viewBox and, for hit testing, where it is opaque.

namespace stage {

// Pictures are never rasterised into SDL surfaces here.
void SurfaceDeleter::operator()(SDL_Surface*) const {}

namespace {

// As on the desktop: a mask of at most 1024 on its long side, at least 64.
constexpr int kMaskMaxSide = 1024;
constexpr int kMaskMinSide = 64;
constexpr unsigned char kOpaqueAlpha = 26;

std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t i = at + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const std::size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

std::vector<double> numbers(std::string_view s) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\n' || s[i] == '\t' || s[i] == '\r')) ++i;
    if (i >= s.size()) break;
    double v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (r.ec != std::errc()) break;
    out.push_back(v);
    i = static_cast<std::size_t>(r.ptr - s.data());
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;  // "px"
  }
  return out;
}

// The viewBox of the outermost <svg>, or its width and height.
std::optional<Rect> viewBoxOf(std::string_view source) {
  std::size_t open = source.find("<svg");
  while (open != std::string_view::npos && open + 4 < source.size() &&
         !(source[open + 4] == ' ' || source[open + 4] == '\n' || source[open + 4] == '\t' || source[open + 4] == '\r' ||
           source[open + 4] == '>'))
    open = source.find("<svg", open + 1);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = source.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = source.substr(open, close - open);
  if (auto box = attribute(tag, "viewBox")) {
    auto v = numbers(*box);
    if (v.size() == 4 && v[2] > 0 && v[3] > 0) return Rect{v[0], v[1], v[2], v[3]};
  }
  auto w = attribute(tag, "width"), h = attribute(tag, "height");
  if (w && h) {
    auto vw = numbers(*w), vh = numbers(*h);
    if (!vw.empty() && !vh.empty() && vw[0] > 0 && vh[0] > 0) return Rect{0, 0, vw[0], vh[0]};
  }
  return std::nullopt;
}

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The viewBox is all the game reads of a picture before the page decodes
// it, so the file is read only up to its <svg> tag's end: the whole library
// starts without reading every drawing through.

// From the asset pack: the view box its index gives a picture whose bytes
// come later, or the file's own head, read in longer pieces until the tag
// has ended; nothing when the pack has no such file.
std::optional<std::optional<Rect>> packedViewBox(const std::filesystem::path& file) {
  double box[4];
  if (ah_js_pack_view(file.c_str(), box)) return std::optional<Rect>{Rect{box[0], box[1], box[2], box[3]}};
  std::vector<unsigned char> head;
  for (int max = 1024;; max *= 4) {
    head.resize(static_cast<std::size_t>(max));
    const int n = ah_js_pack_head(file.c_str(), head.data(), max);
    if (n < 0) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(head.data()), static_cast<std::size_t>(n));
    if (auto vb = viewBoxOf(text)) return vb;
    if (n < max) return std::optional<Rect>{};
  }
}

// From the module's file system, for a file the pack does not hold.
std::optional<Rect> fileViewBox(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, CloseFile> in(std::fopen(file.c_str(), "rb"));
  if (!in) throw AssetError(file.string(), 0, "cannot open the picture");
  std::string head;
  char chunk[2048];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get());
    head.append(chunk, n);
    // A tag cut short by the chunk has no closing '>' yet and gives nothing.
    if (auto vb = viewBoxOf(head)) return vb;
    if (n < sizeof chunk) return std::nullopt;
  }
}

}  // namespace

struct VectorArt::Impl {
  // A picture of that view box; an AssetError when there is none.
  static std::shared_ptr<VectorArt> made(const std::filesystem::path& file, const std::optional<Rect>& vb);

  std::filesystem::path file;
  Rect viewBox;
  int id = 0;
  std::vector<unsigned char> mask;  // 1 where opaque; empty until the picture is decoded
  int maskW = 0, maskH = 0;

  bool buildMask() {
    double side = std::max(viewBox.w, viewBox.h);
    double k = std::clamp(1.0, kMaskMinSide / side, kMaskMaxSide / side);
    int w = std::clamp(static_cast<int>(std::ceil(viewBox.w * k)), 1, kMaskMaxSide);
    int h = std::clamp(static_cast<int>(std::ceil(viewBox.h * k)), 1, kMaskMaxSide);
    std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (!ah_js_art_mask(id, w, h, alpha.data())) return false;
    for (auto& a : alpha) a = a > kOpaqueAlpha ? 1 : 0;
    mask = std::move(alpha);
    maskW = w;
    maskH = h;
    return true;
  }
};

VectorArt::VectorArt() : impl_(std::make_unique<Impl>()) {}
VectorArt::~VectorArt() = default;

std::shared_ptr<VectorArt> VectorArt::Impl::made(const std::filesystem::path& file, const std::optional<Rect>& vb) {
  if (!vb) throw AssetError(file.string(), 0, "the picture has neither a viewBox nor a size in pixels");
  std::shared_ptr<VectorArt> art(new VectorArt());
  art->impl_->file = file;
  art->impl_->viewBox = *vb;
  art->impl_->id = ah_js_art_register(file.c_str(), vb->x, vb->y, vb->w, vb->h);
  return art;
}

std::shared_ptr<VectorArt> VectorArt::load(const std::filesystem::path& file) {
  auto packed = packedViewBox(file);
  return Impl::made(file, packed ? *packed : fileViewBox(file));
}

std::shared_ptr<VectorArt> VectorArt::loadIfFile(const std::filesystem::path& file) {
  // What the pack holds is a file: no lookup in the module's file system.
  if (auto packed = packedViewBox(file)) return Impl::made(file, *packed);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return Impl::made(file, fileViewBox(file));
}

const std::filesystem::path& VectorArt::file() const { return impl_->file; }
Rect VectorArt::viewBox() const { return impl_->viewBox; }

SurfacePtr VectorArt::render(const Rect&, int, int) const { return nullptr; }

// The page draws and masks pictures itself; there is no raster here to use.
void VectorArt::maskFrom(const SDL_Surface&) const {}

bool VectorArt::opaqueAt(Point p) const {
  const Rect& vb = impl_->viewBox;
  if (!vb.contains(p)) return false;
  // A picture the page has not decoded yet is not on the screen either; it
  // catches the pointer by its box until then.
  if (impl_->mask.empty() && !impl_->buildMask()) return true;
  int mx = std::clamp(static_cast<int>((p.x - vb.x) / vb.w * impl_->maskW), 0, impl_->maskW - 1);
  int my = std::clamp(static_cast<int>((p.y - vb.y) / vb.h * impl_->maskH), 0, impl_->maskH - 1);
  return impl_->mask[static_cast<std::size_t>(my) * static_cast<std::size_t>(impl_->maskW) +
                     static_cast<std::size_t>(mx)] != 0;
}

}  // namespace stage
