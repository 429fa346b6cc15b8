#include <cstdlib>
#include <memory>

#include "platform/web/js_api.hpp"
#include "stage/store.hpp"
#include "stage/store_format.hpp"

// Stores kept in the browser's local storage, one item per store under the
// store's own name, holding the same sealed text as a store file. One
// setItem replaces the whole store, so a tab closed at any moment leaves the
// old or the new store, never half of one.

namespace stage {
namespace {

struct FreeText {
  void operator()(char* p) const { std::free(p); }
};

std::string nameOf(const std::filesystem::path& file) { return file.stem().string(); }

}  // namespace

Store Store::open(const std::filesystem::path& dir, std::string_view name, StoreLink link) {
  // The browser's storage has no file calls to stand in for; only the
  // link's listener applies.
  Store store(dir / (std::string(name) + ".store"), std::move(link));
  std::unique_ptr<char, FreeText> text(ah_js_store_read(std::string(name).c_str()));
  if (!text) return store;
  std::string why;
  if (auto values = parseStore(text.get(), why)) {
    store.values_ = std::move(*values);
    return store;
  }
  store.openFailed_ = true;
  // Kept aside, as on the desktop, so that the next save cannot destroy what
  // may still be recovered by hand.
  const std::string aside = std::string(name) + ".corrupt";
  const bool kept = ah_js_store_write(aside.c_str(), text.get()) != 0;
  warnStore("stage::Store: " + std::string(name) + ": " + why + "; " +
            (kept ? "moved aside to " + aside : std::string("could not move it aside")) + "; starting empty");
  return store;
}

bool Store::flush() {
  // Another tab may have saved since: what it saved is merged as on the desktop.
  StoreMap onDisk;
  std::unique_ptr<char, FreeText> text(ah_js_store_read(nameOf(file_).c_str()));
  std::string why;
  if (text)
    if (auto values = parseStore(text.get(), why)) onDisk = std::move(*values);
  StoreMap merged = mergedWith(onDisk);
  const std::string data = serializeStore(merged);
  if (ah_js_store_write(nameOf(file_).c_str(), data.c_str())) {
    values_ = std::move(merged);
    return saved();
  }
  return failed("stage::Store: cannot save " + nameOf(file_) +
                ": the browser's storage is full or refused; the values stay in memory");
}

}  // namespace stage
