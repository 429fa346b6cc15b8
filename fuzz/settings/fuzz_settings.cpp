// The settings text: every input is either read whole or refused with a
// SettingsError that names the file and line; nothing else may escape.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto settings = shell::parseSettings(text, "s.conf");
    for (const auto& link : settings.moreGames)
      if (link.url.empty()) std::abort();  // every key must have been given
  } catch (const shell::SettingsError& e) {
    if (std::string_view(e.what()).rfind("s.conf:", 0) != 0) std::abort();
  }
  return 0;
}
