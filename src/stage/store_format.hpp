#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stage/store.hpp"

namespace stage {

// The text form of a store, shared by the places a store can be kept (a file
// on the desktop, the browser's local storage).
std::string serializeStore(const StoreMap& values);
// Nothing, with the reason in `why`, unless the text is whole and checks out.
std::optional<StoreMap> parseStore(std::string_view text, std::string& why);

// Why a text of `size` bytes is no store.
std::string tooBigForAStore(std::uintmax_t size);

// One line on stderr.
void warnStore(const std::string& line);
// A name as a one-line message may show it: control bytes and bytes that are
// not UTF-8 escaped as in a store file (a newline as \n), backslashes doubled.
std::string printableName(std::string_view name);
std::string storeErrorText(int err);

}  // namespace stage
