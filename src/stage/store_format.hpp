#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stage/store.hpp"

namespace stage {

// The text form of a store, shared by the places a store can be kept (a file
// on the desktop, the browser's local storage).
using StoreMap = std::map<std::string, StoreValue, std::less<>>;

std::string serializeStore(const StoreMap& values);
// Nothing, with the reason in `why`, unless the text is whole and checks out.
std::optional<StoreMap> parseStore(std::string_view text, std::string& why);

// One line on stderr.
void warnStore(const std::string& line);
std::string storeErrorText(int err);

}  // namespace stage
