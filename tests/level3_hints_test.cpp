// Level 3's lantern at the painter's box: the six tubes go in in any order,
// and whatever order the player chose, the lantern goes on pointing at a tube
// still out and a hollow still empty.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/hint_choice.hpp"
#include "levels/level_hints.hpp"

namespace {

using namespace engine::hints;

// The level's fields as the protocol answers them; clip frames under "frame:PATH".
class Gallery final : public LevelState {
 public:
  std::map<std::string, std::string> values;
  std::optional<std::string> field(const std::string& n) const override { return lookup(n); }
  std::optional<int> frame(const std::string& p) const override {
    auto v = lookup("frame:" + p);
    return v ? std::optional(std::stoi(*v)) : std::nullopt;
  }
  std::optional<double> y(const std::string&) const override { return std::nullopt; }
  bool visible(const std::string&) const override { return false; }

 private:
  std::optional<std::string> lookup(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
};

std::string n(const char* prefix, int k) { return prefix + std::to_string(k); }

// The strip closes up behind an item that leaves it.
void layStrip(Gallery& g, const std::vector<int>& held) {
  for (std::size_t slot = 0; slot < held.size(); ++slot) g.values[n("refid", held[slot])] = std::to_string(slot + 1);
}

// Standing at the painter's box with the six tubes in the strip, slots 1 to 6.
Gallery atThePaintersBox() {
  Gallery g;
  for (const char* done : {"th1", "th5", "use8", "pan2", "pan5", "pan7", "pan9", "pan11", "pan12"}) g.values[done] = "true";
  for (int item = 11; item <= 16; ++item) g.values[n("th", item)] = "true";
  for (int slot = 1; slot <= 6; ++slot) g.values[n("kk", slot)] = "1";
  g.values.insert({{"room", "bg2"}, {"zoom", "2"}, {"openPanel", "0"}, {"dummy", "none"}, {"scount1", "0"}});
  return g;
}

// What the level does when tube `item` goes into hollow `hotspot`.
void putIn(Gallery& g, std::vector<int>& held, int item, int hotspot) {
  g.values[n("use", hotspot)] = "true";
  g.values[n("kk", hotspot - 15)] = std::to_string(item - 9);
  std::erase(held, item);
  layStrip(g, held);
}

TEST(Level3Hints, TheTubesGoInInThePlayersOrder) {
  const Book& book = levels::level3Hints();
  struct Placement {
    int item, hotspot;
  };
  // Orders the player may take by themselves, before pressing the lantern again.
  const std::vector<std::vector<Placement>> orders = {
      {},                                  // the lantern's own order from the start
      {{11, 18}},                          // the red tube into the third hollow
      {{16, 16}, {11, 21}},                // the last tube first, the first tube last
      {{13, 17}, {12, 19}, {15, 20}},      // half of them, crosswise
      {{14, 16}, {13, 17}, {12, 18}, {11, 19}, {16, 20}},  // all but one
  };
  for (const auto& order : orders) {
    Gallery g = atThePaintersBox();
    std::vector<int> held{11, 12, 13, 14, 15, 16};
    layStrip(g, held);
    std::set<int> in, filled;
    for (const auto& p : order) {
      putIn(g, held, p.item, p.hotspot);
      in.insert(p.item);
      filled.insert(p.hotspot);
    }
    // Then the player follows the lantern to the end of the box.
    while (in.size() < 6) {
      auto p = choose(book, g);
      ASSERT_TRUE(p) << "nothing shown with " << in.size() << " tubes in";
      ASSERT_EQ(p->glows.size(), 2u) << p->path;
      int item = std::stoi(p->glows[0].substr(p->glows[0].rfind("stobj") + 5));
      int hotspot = std::stoi(p->glows[1].substr(p->glows[1].rfind("hitstobj") + 8));
      EXPECT_EQ(p->path, n("storagedevice/stobj", item));
      ASSERT_FALSE(in.contains(item)) << "tube " << item << " is in the box already";
      ASSERT_FALSE(filled.contains(hotspot)) << "hollow " << hotspot << " is filled already";
      g.values["dummy"] = n("stobj", item);
      auto atHollow = choose(book, g);
      ASSERT_TRUE(atHollow);
      EXPECT_EQ(atHollow->path, "baseImage/place16/place16/hitstobj" + std::to_string(hotspot));
      EXPECT_TRUE(atHollow->atTarget);
      putIn(g, held, item, hotspot);
      g.values["dummy"] = "none";
      in.insert(item);
      filled.insert(hotspot);
    }
    auto lens = choose(book, g);
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->path, "baseImage/place16/place16/thing10");
  }
}

// Either easel key opens either lock and either gem goes into the mask
// first: at each lock, the one row the lantern can take offers an item the
// player still holds, whichever way round the other went.
TEST(Level3Hints, EitherKeyAndEitherGemIsOfferedWhileItIsHeld) {
  const Book& book = levels::level3Hints();
  const std::string cupboard = "baseImage/place2/hitstobj2", chest = "baseImage/place3/hitstobj3",
                    mask = "baseImage/place5/hitstobj5";
  struct Case {
    const char* what;
    std::vector<std::string> set;
    std::string hotspot;
    int offered;  // 0: nothing left to do there
  };
  const std::vector<Case> cases = {
      {"both keys held", {"held17", "held18"}, cupboard, 17},
      {"both keys held, at the chest", {"held17", "held18"}, chest, 18},
      {"key 18 went into the cupboard", {"held17", "use2"}, chest, 17},
      {"key 17 went into the chest", {"held18", "use3"}, cupboard, 18},
      {"both locks open", {"use2", "use3"}, chest, 0},
      {"both gems held", {"held6", "held7"}, mask, 7},
      {"gem 6 went in first", {"held7", "use5"}, mask, 7},
      {"gem 7 went in first", {"held6", "use5"}, mask, 6},
      {"only gem 6 taken", {"held6"}, mask, 6},
      {"the mask has both", {"use5", "pv7"}, mask, 0},
  };
  for (const auto& c : cases) {
    Gallery g;
    for (const auto& f : c.set) g.values[f] = "true";
    std::vector<int> offered;
    for (const auto& step : book.steps)
      if (step.kind == Kind::Use && step.target.path == c.hotspot && holdsAll(g, step.needs) && !holdsAll(g, step.done))
        offered.push_back(step.item);
    if (c.offered == 0) {
      EXPECT_TRUE(offered.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(offered.size(), 1u) << c.what;
    EXPECT_EQ(offered[0], c.offered) << c.what;
  }
}

}  // namespace
