#pragma once
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell {

// One entry of the more-games panel.
struct GameLink {
  std::string title;
  std::string url;
};

// What the build fixes about the world outside the game: advert network
// keys, the game's store page and the outbound links. Read from
// config/settings.conf, which is built into the binary.
struct Settings {
  static constexpr int kLevels = 5;
  static constexpr int kMoreGames = 17;

  bool adverts = true;
  std::string primaryPublisherId;   // 32 hexadecimal digits
  std::string secondaryPublisherKey;  // UUID form
  std::string gamePage;             // where "Rate Now" leads
  std::string ratingVersion;        // the version the rating prompt asks about
  std::array<std::string, kLevels> walkthrough;  // level 1 at index 0; relative: under the asset folder
  std::array<GameLink, kMoreGames> moreGames;    // link 1 at index 0
};

// A fault in the settings text, with "file:line: " in front of the message.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses KEY=value lines; '#' starts a comment line. Every key must appear
// exactly once and every value must have its documented form.
Settings parseSettings(std::string_view text, const std::string& fileName);

// The settings built into the game (config/settings.conf).
Settings builtInSettings();

}  // namespace shell
