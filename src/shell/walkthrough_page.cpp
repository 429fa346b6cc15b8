/*
 * Turns a walkthrough setting into a link: text containing :// passes unchanged, and anything else
 * becomes an absolute file link.
 */
#include "shell/walkthrough_page.hpp"

namespace shell {

std::string walkthroughPage(const std::filesystem::path& assetDir, std::string_view setting, std::string_view code) {
  if (setting.find("://") != std::string_view::npos) return std::string(setting);
  const std::filesystem::path english(setting);
  auto page = english;
  if (!code.empty() && code != "en") {
    auto translated = english.parent_path() / code / english.filename();
    std::error_code ec;
    // With the error_code form a failed lookup does not throw but counts as no translation.
    if (std::filesystem::is_regular_file(assetDir / translated, ec)) page = translated;
  }
  auto file = std::filesystem::absolute(assetDir / page).lexically_normal();
  return "file://" + file.generic_string();
}

}  // namespace shell
