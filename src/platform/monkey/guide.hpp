#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/monkey/landmarks.hpp"
#include "platform/monkey/observer.hpp"
#include "platform/monkey/scene.hpp"

namespace platform::monkey {

// What a player might do next, and how often the monkey does it.
enum class Move { RandomInput, TapReachable, Drag, UseItem, CloseCard, ZoomOut, Back, WaitForTimer, Lantern };

struct MoveOdds {
  Move move;
  int weight;
};

// Each step draws one move with these weights. Random input keeps a large
// share, so that what no player would aim at is still hit.
inline constexpr MoveOdds kMoveOdds[] = {
    {Move::TapReachable, 34}, {Move::Drag, 6},    {Move::UseItem, 8},      {Move::CloseCard, 3},
    {Move::ZoomOut, 4},       {Move::Back, 1},    {Move::WaitForTimer, 6}, {Move::RandomInput, 36},
    {Move::Lantern, 2},
};

// Plays one step at a time on a running game, drawing every choice from
// `rng`, so that a seed replays the same run.
class Guide {
 public:
  Guide(std::mt19937_64& rng, Observer& observer, const Landmarks& landmarks)
      : rng_(rng), observer_(observer), landmarks_(landmarks) {}

  // Plays one move; answers what it did, for the report of a fault.
  std::string step(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown);

 private:
  Move draw();
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(rng_() % n) : 0; }
  double millis(int upTo) { return static_cast<double>(rng_() % static_cast<unsigned>(upTo)); }

  std::string randomInput(HeadlessGame& game, const View& view);
  // Taps one of `among` that hit testing reaches now; "" when none of the
  // few tried is reachable.
  std::string tapOne(HeadlessGame& game, const View& view, const std::vector<const Pressable*>& among);
  std::string drag(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown);
  std::string useItem(HeadlessGame& game, const View& view, const std::vector<Pressable>& shown);
  std::string tapNamed(HeadlessGame& game, const View& view, const stage::ClipPtr& within,
                       const std::vector<std::string>& names);
  bool inStrip(const View& view, const Pressable& p) const;
  std::string waitForTimer(HeadlessGame& game);
  void press(HeadlessGame& game, const View& view, stage::Point p);

  std::mt19937_64& rng_;
  Observer& observer_;
  const Landmarks& landmarks_;
};

}  // namespace platform::monkey
