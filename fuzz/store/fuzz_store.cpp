// The store file as the disk gives it back: it parses or says why, and what
// parses is written out and read back to the same values.
//
// A damaged file almost never matches its seal, which would keep the fuzzer
// at the seal check; so an input whose first byte is odd is a body that gets
// sealed here, and the entries themselves are what is read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stage/store_format.hpp"

namespace {

// The store's seal: FNV-1a 64 of the bytes before the end line, then the
// number of entries, taken here as the lines after the header.
std::string sealed(std::string body) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::size_t lines = 0;
  for (unsigned char c : body) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
    lines += c == '\n';
  }
  char end[64];
  std::snprintf(end, sizeof end, "end %016llx %zu\n", static_cast<unsigned long long>(hash), lines ? lines - 1 : 0);
  return body + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) text = sealed(std::move(text));
  std::string why;
  auto parsed = stage::parseStore(text, why);
  if (!parsed) {
    if (why.empty()) std::abort();
    return 0;
  }
  std::string again = stage::serializeStore(*parsed), why2;
  auto back = stage::parseStore(again, why2);
  // Compared as text: a stored "nan" reads back as itself, but is not equal
  // to itself as a number.
  if (!back || back->size() != parsed->size() || stage::serializeStore(*back) != again) std::abort();
  return 0;
}
