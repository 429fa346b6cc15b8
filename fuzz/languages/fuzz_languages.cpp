// A language resource as a translator might leave it, looked up the way a
// label slot does: any bytes must give some caption, never a read past the
// text, and the caption is no longer than the texts it came from.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "shell/languages.hpp"
#include "stage/resources.hpp"

namespace {

const std::string& english() {
  static const std::string text = [] {
    auto bytes = stage::findResource(stage::embeddedResources(), "loc/en.txt");
    return bytes ? stage::decodeUtf8(*bytes) : std::string();
  }();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The key comes first, up to a backslash and one more byte; the resource
  // is the rest but for its last byte, which is how many units to cut.
  std::string key = in.ConsumeRandomLengthString(48);
  auto units = in.ConsumeIntegralInRange<std::size_t>(0, 200);
  auto bytes = in.ConsumeRemainingBytes<std::byte>();
  std::string text = stage::decodeUtf8(bytes);  // as a built-in resource is read

  auto found = shell::lookUp(text, key);
  auto caption = shell::captionFor(text, english(), key);
  if (shell::utf16Length(caption) > shell::utf16Length(text) + shell::utf16Length(english()) + 1) std::abort();
  if (found.found && caption != found.text) std::abort();

  auto cut = shell::dropUtf16Units(text, units);
  if (cut.size() > text.size() || text.compare(text.size() - cut.size(), cut.size(), cut) != 0) std::abort();
  if (units == 0 && cut != text) std::abort();
  return 0;
}
