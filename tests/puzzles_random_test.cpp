/*
 * Checks the number dealer and the list shuffler by properties that hold for any order: which
 * members come out, how often each comes first, and whether a seed repeats its deal. The
 * generators have fixed seeds, so a run gives the same result each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "puzzles/random_number.hpp"

using puzzles::randomNumber;

TEST(RandomNumberGenerate, GivesEachNumberOfTheRangeOnce) {
  struct Case {
    int low, high;
  };
  const Case cases[] = {{1, 9}, {5, 5}, {0, 1}, {-3, 3}, {1, 16}};
  std::mt19937_64 random(7);
  for (const auto& c : cases) {
    for (int round = 0; round < 20; ++round) {
      // Sorting takes the order out, so equality with the counted range catches both a missing and
      // a repeated number.
      auto got = randomNumber::generateRandom(c.low, c.high, random);
      std::sort(got.begin(), got.end());
      std::vector<int> want;
      for (int v = c.low; v <= c.high; ++v) want.push_back(v);
      EXPECT_EQ(got, want) << c.low << ".." << c.high;
    }
  }
  // A range whose low end is above its high end gives an empty list.
  EXPECT_TRUE(randomNumber::generateRandom(3, 2, random).empty());
}

TEST(RandomNumberGenerate, TheEndsOfThePoolAreHalfAsLikely) {
  // The index is r x (size - 1) rounded half up: for 1..3 the first pick is
  // 1 for r < 0.25, 2 for r < 0.75 and 3 above.
  std::mt19937_64 random(11);
  std::map<int, int> first;
  // With 40000 draws the standard deviation of a share is at most 0.0025, so the 0.01 margin is
  // four of them.
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) ++first[randomNumber::generateRandom(1, 3, random).front()];
  EXPECT_NEAR(first[1] / double(draws), 0.25, 0.01);
  EXPECT_NEAR(first[2] / double(draws), 0.50, 0.01);
  EXPECT_NEAR(first[3] / double(draws), 0.25, 0.01);
  // With two left the same rule gives an even choice.
  std::map<int, int> second;
  for (int i = 0; i < draws; ++i) ++second[randomNumber::generateRandom(1, 2, random).front()];
  EXPECT_NEAR(second[1] / double(draws), 0.5, 0.01);
}

TEST(RandomNumberGenerate, TheSameSeedDealsTheSameOrder) {
  std::mt19937_64 a(1), b(1), c(2);
  auto first = randomNumber::generateRandom(1, 9, a);
  EXPECT_EQ(first, randomNumber::generateRandom(1, 9, b));
  bool differs = false;
  // Two seeds may deal one order by chance, so up to five deals are tried and one that differs is
  // enough.
  for (int i = 0; i < 5 && !differs; ++i) differs = randomNumber::generateRandom(1, 9, c) != first;
  EXPECT_TRUE(differs);
}

TEST(RandomNumberRandomize, ShufflesACopyAndDropsALeadingEmptyText) {
  struct Case {
    std::vector<std::string> list, members;
  };
  const Case cases[] = {
      {{"", "a", "b"}, {"a", "b"}},
      {{"a", "b"}, {"a", "b"}},
      {{"x"}, {"x"}},
      {{""}, {}},
      {{}, {}},
      {{"a", "", "c"}, {"", "a", "c"}},  // only a leading one is dropped
  };
  std::mt19937_64 random(3);
  for (const auto& c : cases) {
    auto got = randomNumber::randomize(c.list, random);
    // An empty text sorts first, which is why the last case expects it ahead of "a".
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.members) << c.list.size();
  }
}
