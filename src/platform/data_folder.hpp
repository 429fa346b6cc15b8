#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the player's progress lives when no --data-dir names a folder: the
// data home of the desktop's base folders (XDG_DATA_HOME when it is an
// absolute path, else HOME/.local/share), in AfterHours/afterhours, as the
// game has always kept it.
struct DataFolder {
  std::filesystem::path path;  // empty when there is none
  std::string fault;           // why there is no usable one, said in one line; empty when all is well
};

// From the values of XDG_DATA_HOME and HOME (null when unset). A folder that
// cannot be made because a file stands in its way is no usable folder.
DataFolder findDataFolder(const char* xdgDataHome, const char* home);

// The first part of `path` that exists and is no folder (a file where a
// folder must be), or nothing.
std::optional<std::filesystem::path> blockingFile(const std::filesystem::path& path);

}  // namespace platform
