#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// The link a walkthrough setting opens for a player of the language whose
// resource is `code` ("ar" for loc/ar.txt). A web link is opened as it
// stands. A page of our own ("walkthrough/level1.html", under `assetDir`) is
// the English one; the same page in another language lies in a folder named
// by its code beside it ("walkthrough/ar/level1.html"), and a language that
// has none gets the English page.
std::string walkthroughPage(const std::filesystem::path& assetDir, std::string_view setting, std::string_view code);

}  // namespace shell
