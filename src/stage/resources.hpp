#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// A file built into the binary, named by its path in the source tree.
struct EmbeddedResource {
  std::string_view name;
  std::span<const std::byte> bytes;
};

// The game's own table, generated at build time.
const std::vector<EmbeddedResource>& embeddedResources();

std::optional<std::span<const std::byte>> findResource(const std::vector<EmbeddedResource>& all, std::string_view name);

// UTF-8 bytes to text; a leading byte-order mark is dropped.
std::string decodeUtf8(std::span<const std::byte> bytes);

}  // namespace stage
