/*
 * Finds a built-in file by exact name, first match winning, and turns its bytes into text.
 */
#include "stage/resources.hpp"

namespace stage {

std::optional<std::span<const std::byte>> findResource(const std::vector<EmbeddedResource>& all, std::string_view name) {
  for (auto& r : all)
    if (r.name == name) return r.bytes;
  return std::nullopt;
}

std::string decodeUtf8(std::span<const std::byte> bytes) {
  std::string s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Compared as unsigned, since a signed char holding 0xEF is negative.
  if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
      static_cast<unsigned char>(s[2]) == 0xBF)
    s.erase(0, 3);
  return s;
}

}  // namespace stage
