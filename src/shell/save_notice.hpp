#pragma once
#include <memory>
#include <string_view>

#include "stage/clip.hpp"
#include "stage/clock.hpp"

namespace shell {

// The line that tells the player their saved progress could not be read,
// or that their progress is not being saved. It lies over every screen for
// a while and takes no touches. The runtime reports a failing save only
// once until saving has worked again, so a full disk never floods the game
// with warnings.
class SaveNotice {
 public:
  static constexpr double kShownMs = 6000;
  enum class Kind { NotRead, NotSaved };

  // The notice lies in `parent`, above what the parent shows.
  SaveNotice(stage::Runtime& rt, stage::Clip& parent);

  void show(Kind kind, int languageIndex);
  void hide();
  // Says what it says in the language chosen since.
  void setLanguage(int languageIndex);
  bool showing() const;

 private:
  stage::Runtime& rt_;
  std::shared_ptr<stage::Clip> clip_;
  stage::TimerId hideTimer_;
  Kind kind_ = Kind::NotSaved;
};

// What the notice says in language 1 to 22 (English for any other).
std::string_view noticeText(SaveNotice::Kind kind, int languageIndex);

}  // namespace shell
