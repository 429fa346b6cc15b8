/*
 * Gathers the effect names used in C++ sources and clip files and compares them with the names
 * listed in effects.json. The scan is textual: it looks for the call names, then takes the string
 * literals inside the parentheses that follow. Both scanners are first tried on small built-in
 * samples, then run over the files under the root, and their finds go into one list. Each find
 * carries its file and line, so an unknown name can be printed with its place.
 */
#include "effect_names.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "effects_check.hpp"

namespace compose {
namespace {

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Counts the newlines before `at`, so an offset on the first line gives 1.
int lineAt(std::string_view text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The string literals between the parenthesis at `open` and its partner.
void literalsOfCall(std::string_view source, std::size_t open, const std::string& file, std::vector<NameUse>& out) {
    // The parenthesis at `open` raises the depth to 1, so the scan stops at the partner that
    // brings it back to 0. In `effect(pick("a"), "b")` the depth goes 1, 2, 1, 0 and both literals
    // are taken.
    int depth = 0;
    for (std::size_t i = open; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '"') {
            std::size_t end = source.find('"', i + 1);
            if (end == std::string_view::npos) return;
            out.push_back({std::string(source.substr(i + 1, end - i - 1)), file + ":" + std::to_string(lineAt(source, i))});
            // Jumping to the closing quote keeps parentheses inside a literal out of the depth
            // count.
            i = end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return;
        }
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares as sets, so order and repeated uses do not matter, but a missing or an extra name
// fails.
bool sameNames(const std::vector<NameUse>& uses, const std::set<std::string>& want) {
    std::set<std::string> got;
    for (const auto& u : uses) got.insert(u.name);
    return got == want;
}

// The scanner against a few lines written as the game writes its calls, so
// that a scan that finds nothing cannot pass for a clean one.
void checkScanner(Tally& tally) {
    // The last three lines must add nothing: the declaration holds no literal,
    // `ah_js_sound_effect` has an identifier character before the match, and `effectFile` has no
    // parenthesis right after it.
    const auto code = effectNamesInCode(
        "runtime().sound().effect(\"pickup\");\n"
        "effect(*this, opens ? \"zoom_in\" : \"select\");\n"
        "  pieceSound(\"tile\");\n"
        "void effect(const std::string& name);\n"
        "ah_js_sound_effect(file.c_str()); warnOnce(\"no label\");\n"
        "stage::Sound::effectFile(\"door\");\n",
        "probe.cpp");
    tally.check(sameNames(code, {"pickup", "zoom_in", "select", "tile"}), "the scan finds the names of every kind of call");
    tally.check(!code.empty() && code.back().where == "probe.cpp:3", "the scan says where a name is");
    const auto clips = effectNamesInClips("symbol a frames=3\n  sound 2 lid\n  sound 3  door\n  graphic sound.svg\nend\n", "a.clips");
    tally.check(sameNames(clips, {"lid", "door"}) && clips.front().where == "a.clips:2", "the scan reads the clips' sound lines");
}

}  // namespace

std::vector<NameUse> effectNamesInCode(std::string_view source, const std::string& file) {
    std::vector<NameUse> out;
    for (std::string_view call : {"effect", "pieceSound"}) {
        for (std::size_t at = source.find(call); at != std::string_view::npos; at = source.find(call, at + 1)) {
            // Skips a match that is only the tail of a longer identifier. A dot or a colon before
            // it is fine, so member and qualified calls count.
            if (at > 0 && identifierChar(source[at - 1])) continue;
            std::size_t open = at + call.size();
            while (open < source.size() && (source[open] == ' ' || source[open] == '\t')) ++open;
            if (open >= source.size() || source[open] != '(') continue;
            literalsOfCall(source, open, file, out);
        }
    }
    // The source is scanned once for each call name, so the finds come grouped by call; sorting
    // brings them together by place, and stability keeps literals of one line in the order found.
    std::stable_sort(out.begin(), out.end(), [](const NameUse& a, const NameUse& b) { return a.where < b.where; });
    return out;
}

std::vector<NameUse> effectNamesInClips(std::string_view clips, const std::string& file) {
    std::vector<NameUse> out;
    std::istringstream in{std::string(clips)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string keyword, frame, name;
        // Needs three words: `sound 2 lid` gives `lid`, while a line with fewer is passed over.
        // The frame is read only to reach the name and is not checked as a number.
        if (words >> keyword >> frame >> name && keyword == "sound") out.push_back({name, file + ":" + std::to_string(number)});
    }
    return out;
}

void checkEffectNames(const std::filesystem::path& root, const std::filesystem::path& soundFolder, Tally& tally) {
    checkScanner(tally);
    const std::set<std::string> made = listedEffects(soundFolder / "effects.json");
    tally.check(!made.empty(), "effects.json names the effects made");

    std::vector<NameUse> uses;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception. If nothing is found in either place, the check that `uses` is not empty fails.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src", error)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".cc")) continue;
        auto found = effectNamesInCode(readFile(entry.path()), entry.path().lexically_relative(root).string());
        uses.insert(uses.end(), found.begin(), found.end());
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets" / "clips", error)) {
        if (entry.path().extension() != ".clips") continue;
        auto found = effectNamesInClips(readFile(entry.path()), entry.path().lexically_relative(root).string());
        uses.insert(uses.end(), found.begin(), found.end());
    }
    tally.check(!uses.empty(), "the game's code and clips name effects");
    std::set<std::string> distinct;
    // Counts uses, not names: one unlisted name used in three places prints three lines but fails
    // a single check.
    int unknown = 0;
    for (const auto& u : uses) {
        distinct.insert(u.name);
        if (made.count(u.name)) continue;
        std::printf("     %s: no effect '%s' is made\n", u.where.c_str(), u.name.c_str());
        ++unknown;
    }
    tally.check(unknown == 0, "each of " + std::to_string(uses.size()) + " uses of " + std::to_string(distinct.size()) +
                                  " effect names in the code and clips is an effect made");
}

}  // namespace compose
