#include "platform/data_folder.hpp"

#include <string_view>
#include <system_error>
#include <vector>

#include "stage/store_format.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + stage::printableName(p.string()) + "'"; }

constexpr std::string_view kKeptInMemory = "; progress is kept only until the game ends";

}  // namespace

std::optional<fs::path> blockingFile(const fs::path& path) {
  std::vector<fs::path> parts;
  for (fs::path p = path; !p.empty(); p = p.parent_path()) {
    parts.push_back(p);
    if (p == p.parent_path()) break;
  }
  // From the root down: the first part that is there and is no folder.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    std::error_code ec;
    const auto status = fs::status(*it, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_directory(status)) return *it;
  }
  return std::nullopt;
}

DataFolder findDataFolder(const char* xdgDataHome, const char* home) {
  DataFolder out;
  // A relative data home means nothing by the base folders' rules; taken as
  // it stands it would put the progress wherever the game was started from.
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    out.path = fs::path(xdgDataHome) / "AfterHours" / "afterhours";
  } else if (home && *home) {
    if (!fs::path(home).is_absolute()) {
      out.fault = "no folder to save progress in: HOME (" + quoted(home) + ") is not an absolute path" +
                  std::string(kKeptInMemory);
      return out;
    }
    out.path = fs::path(home) / ".local" / "share" / "AfterHours" / "afterhours";
  } else {
    out.fault = "no folder to save progress in: neither XDG_DATA_HOME nor HOME is set" + std::string(kKeptInMemory);
    return out;
  }
  if (auto file = blockingFile(out.path)) {
    out.fault = "cannot save progress in " + quoted(out.path) + ": " + quoted(*file) + " is not a folder" +
                std::string(kKeptInMemory);
    out.path.clear();
  }
  return out;
}

}  // namespace platform
