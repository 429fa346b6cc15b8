#pragma once
#include <memory>
#include <string>

#include "shell/services.hpp"
#include "stage/store.hpp"

namespace stage {
class Runtime;
class Clip;
}  // namespace stage

namespace shell {

// The rating prompt's stand-in: an in-game dialog with three buttons that
// remembers, in a store of its own, whether the player settled this version.
//
// Of the three numbers it is created with, the second is the number of
// launches after which it asks by itself (counted only where launches are
// counted); the other two are not used.
class HouseRatingPrompt : public RatingPrompt {
 public:
  HouseRatingPrompt(stage::Runtime& rt, ServiceRecord& record, std::shared_ptr<stage::Clip> dialog,
                    std::string version, std::string ratePage);
  void create(const RatingTexts& texts) override;
  void countLaunch() override;
  // Rated, or "Don't ask again" chosen, for this version.
  bool ratedThisVersion() const override;
  void show(const std::string& title, const std::string& message) override;

  bool showing() const;
  void rateNow();
  void askLater();
  void never();

 private:
  void close();

  stage::Runtime& rt_;
  ServiceRecord& record_;
  std::shared_ptr<stage::Clip> dialog_;
  std::string version_;
  std::string ratePage_;
  stage::Store store_;
  RatingTexts texts_;
  bool created_ = false;
};

}  // namespace shell
