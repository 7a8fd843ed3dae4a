/*
 * Turns the player's list of promotions into badges and keeps the two in step. ShowRunning shows a
 * badge for each entry and starts the CheckExpiry routine if none is running; that routine erases
 * expired entries from the shared list in PlayerStats and removes their badges. The flag
 * isChecking_ links the two, so that repeated calls never run two checks side by side.
 */
#include "lobby/lobby/lobby_promotions.h"

#include "core/session/player_stats.h"

namespace lobby {
namespace {

constexpr double CheckSeconds = 3;
// A multiplier of 2 with "HOURLY" reads "x2 HOURLY BONUS", the 2 in larger type.
constexpr auto bonusTextPrefix = R"(<color="#fff000">x<size=48>{0}</size></color> {1} BONUS)";
constexpr auto xpTextPrefix = R"(<color="#fff000">{0}</color> XP)";

struct XpLook {
  std::string_view word;
  Color tint;
};

XpLook XpLookOf(int multiplier) {
  if (multiplier == 3) return {"TRIPLE", {0, 1, 1}};
  if (multiplier == 4) return {"QUAD", {0.57, 0, 1}};
  // Every multiplier other than 3 and 4 gets the look of a double, not just 2.
  return {"DOUBLE", {1, 1, 0}};
}

}  // namespace

REGISTER_COMPONENT(LobbyPromotions);

void LobbyPromotions::Declare(Declaration& declare) {
  declare.Field("HourlyBonusObj", HourlyBonusObj);
  declare.Field("HourlyBonusText", HourlyBonusText);
  declare.Field("DailyBonusObj", DailyBonusObj);
  declare.Field("DailyBonusText", DailyBonusText);
  declare.Field("XpBonusObj", XpBonusObj);
  declare.Field("XpBonusText", XpBonusText);
  declare.Field("ProgressBar", ProgressBar);
}

// Without promotions it shows nothing and checks nothing, but stays for those that a purchase starts.
void LobbyPromotions::Start() { ShowRunning(); }

void LobbyPromotions::ShowRunning() {
  if (PlayerStats::Current().Promotions.empty()) return;
  for (const Promotion& promotion : PlayerStats::Current().Promotions) Show(promotion);
  // The exchange sets the flag and yields its old value, so only a call that finds no running
  // check starts one.
  if (!std::exchange(isChecking_, true)) Run(CheckExpiry());
}

// A badge that an expired promotion took away is not shown again in this visit.
void LobbyPromotions::Show(const Promotion& promotion) {
  if (promotion.Type == "xp" && XpBonusObj) {
    const XpLook look = XpLookOf(promotion.Multiplier);
    XpBonusObj->SetActive(true);
    XpBonusText->SetText(fmt::format(xpTextPrefix, look.word));
    ProgressBar->SetColor(look.tint);
  } else if (promotion.Type == "hourly" && HourlyBonusObj) {
    HourlyBonusObj->SetActive(true);
    HourlyBonusText->SetText(fmt::format(bonusTextPrefix, promotion.Multiplier, "HOURLY"));
  } else if (promotion.Type == "daily" && DailyBonusObj) {
    DailyBonusObj->SetActive(true);
    DailyBonusText->SetText(fmt::format(bonusTextPrefix, promotion.Multiplier, "DAILY"));
  }
}

void LobbyPromotions::TakeAway(const Promotion& promotion) {
  if (promotion.Type == "xp") {
    Destroy(XpBonusObj);
    // The bar outlives the badge, so its tint has to be undone by hand.
    ProgressBar->SetColor(White);
  } else if (promotion.Type == "hourly") {
    Destroy(HourlyBonusObj);
  } else if (promotion.Type == "daily") {
    Destroy(DailyBonusObj);
  }
}

// Checks at once and then every three seconds, so a badge can outlast its promotion by about that
// long. A promotion added during a wait is picked up by the same loop.
Routine LobbyPromotions::CheckExpiry() {
  while (!PlayerStats::Current().Promotions.empty()) {
    std::erase_if(PlayerStats::Current().Promotions, [this](const Promotion& promotion) {
      const bool hasExpired = promotion.Expire < LocalNow();
      if (hasExpired) TakeAway(promotion);
      return hasExpired;
    });
    co_await Seconds(CheckSeconds);
  }
  // Lets a later ShowRunning start a new check after the list has run empty.
  isChecking_ = false;
}

}  // namespace lobby
