#include "platform/web/web_services.hpp"

#include <iostream>
#include <string_view>

#include "platform/web/js_api.hpp"
#include "stage/sound.hpp"

namespace platform::web {

void PageSound::play(const std::string& file, int loops) {
  // Negative counts and those from kForever up all become -1.
  ah_js_sound_play(file.c_str(), (loops < 0 || loops >= stage::Sound::kForever) ? -1 : loops);
}

void PageSound::playEffect(const std::string& file) { ah_js_sound_effect(file.c_str()); }

void PageSound::stopAll() { ah_js_sound_stop(); }

void PageSound::stopEffects() { ah_js_sound_stop_effects(); }

void PageLinks::open(const std::string& url) {
  // A page of the game's own (a walkthrough) lives in the pack, not on the
  // site: it opens from there, also offline.
  if (constexpr std::string_view kPacked = "file:///assets/"; url.rfind(kPacked, 0) == 0) {
    ah_js_open_packed_page(url.substr(std::string_view("file://").size()).c_str());
    return;
  }
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    std::cerr << "afterhours: not opening '" << url << "': not a web link\n";
    return;
  }
  ah_js_open_link(url.c_str());
}

}  // namespace platform::web
