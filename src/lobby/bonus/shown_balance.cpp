/*
 * Looks up the top bar on each call and has it show the balance less a bonus, or count from the
 * shown amount up to the full one.
 */
#include "lobby/bonus/shown_balance.h"

#include "core/session/player_stats.h"
#include "lobby/lobby/info_section.h"

namespace lobby {

void ShowBalanceWithout(double bonus) {
  if (const auto bar = InfoSection::Current()) bar->SetBalance(PlayerStats::Current().Balance - bonus);
}

void CountBalanceUp(double afterSeconds) {
  const auto bar = InfoSection::Current();
  if (!bar) return;
  if (afterSeconds > 0) {
    bar->GraduallyUpdateBalanceAfterDelay(afterSeconds);
  } else {
    bar->GraduallyUpdateBalance();
  }
}

}  // namespace lobby
