#include "lobby/lobby/lobby_tutorial.h"

#include "support/bare_core.h"

namespace lobby {
namespace {

using BonusTime = support::BareCoreTest;

// The first step is chosen only once both times are read, so no stored text may make the choice throw.
TEST_F(BonusTime, IsReadyOnlyWhenAReadableTimeHasPassed) {
  constexpr auto Key = "HTEnd";
  const DateTime now = UtcNow();
  const struct {
    const char* stored;
    bool isReady;
  } cases[] = {
      {nullptr, false},
      {"soon", false},
      {"", false},
      {"2026-13-40 99:00:00", false},
  };
  for (const auto& [stored, isReady] : cases) {
    Preferences::Remove(Key);
    if (stored) Preferences::SetString(Key, stored);
    EXPECT_EQ(IsBonusReady(Key, now), isReady) << (stored ? stored : "missing");
  }

  Preferences::SetDateTime(Key, now.AddSeconds(-60));
  EXPECT_TRUE(IsBonusReady(Key, now));
  Preferences::SetDateTime(Key, now.AddSeconds(60));
  EXPECT_FALSE(IsBonusReady(Key, now));
}

}  // namespace
}  // namespace lobby
