#include "platform/draw/stamps.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

// Stamps by letter: the same letter is the same stamp, and a capital one differs from its small letter only
// in its opacity, so that the two share their bounds and picture.
std::vector<Stamp> StampsOf(std::string_view letters) {
  std::vector<Stamp> stamps;
  for (const char letter : letters) {
    const int place = std::tolower(letter) - 'a';
    stamps.push_back({.opacity = std::isupper(letter) ? 0.5 : 1, .bounds = {place, place, place + 10, 20}});
  }
  return stamps;
}

// Each stamp of the frame before is found at the first place after the last one found that holds the same,
// however far on it is, or else not at all.
TEST(Stamps, AreMatchedInTheirOrder) {
  const struct {
    std::string_view before;
    std::string_view after;
    std::vector<size_t> matches;
  } cases[] = {
      {"abc", "abc", {0, 1, 2}},
      {"abc", "xabyc", {1, 2, 4}},
      {"abcd", "bcda", {3, Unmatched, Unmatched, Unmatched}},
      {"aAa", "AaAa", {1, 2, 3}},
      {"abab", "bab", {1, 2, Unmatched, Unmatched}},
      {"aBc", "abc", {0, Unmatched, 2}},
      {"abc", "", {Unmatched, Unmatched, Unmatched}},
      {"", "abc", {}},
  };
  for (const auto& [before, after, matches] : cases) {
    EXPECT_EQ(MatchStamps(StampsOf(before), StampsOf(after)), matches) << before << " to " << after;
  }
}

}  // namespace
}  // namespace platform
