// One personal offer that the server picks for the player: a package of chips with a countdown.
#pragma once

#include <optional>
#include <string>

#include "core/assets/banner_model.h"
#include "core/net/reply_models.h"
#include "lobby/prelude.h"

namespace lobby {

enum class PersonalOfferType { Regular = 0, Blast = 1 };

struct PersonalOfferModel : BannerModel {
  PersonalOfferModel() = default;
  PersonalOfferModel(int id, std::string assetBundle, int priority, std::string showLocation);
  // From one item of the user data's "personalOffers"; throws for one that lacks a required key. A
  // promotion's expiry counts from `now`.
  static PersonalOfferModel BuildModel(const Json& jsn, DateTime now);

  double Coins = 0;
  double Price = 0;
  double VipPoints = 0;
  float Multiplier = 1;
  // No badge when empty.
  std::string MultiplierTitle;
  std::string MultiplierText;
  std::string ProductId;
  std::optional<Promotion> PromotionBonus;
  bool IsShowBadge = true;
  // Hours after the countdown's end, and after a purchase, before the next cycle.
  double Cooldown = 0;
  double PurchaseCooldown = 0;
  int BlastExtraTurns = 0;
  PersonalOfferType Type = PersonalOfferType::Regular;
};

// An offer's state in the preferences, kept in cycles: a countdown, its cooldown, the design and counters.
class OfferKeys {
 public:
  explicit OfferKeys(int id) : id_(id) {}
  static std::string GlobalCooldownEndTime();

  std::string ExpireAt() const { return Key("ExpireAt"); }
  std::string CooldownEndTime() const { return Key("CooldownEndTime"); }
  std::string InitialTimer() const { return Key("InitialTimer"); }
  std::string SelectedBackground() const { return Key("SelectedBackground"); }
  std::string SelectedBackgroundDay() const { return Key("SelectedBackgroundDay"); }
  std::string Impression() const { return Key("Impression"); }
  std::string Session() const { return Key("Session"); }

 private:
  std::string Key(std::string_view suffix) const;
  int id_;
};

// Whether an offer may be shown now. A Regular offer whose countdown has ended starts its next cycle here,
// and may then wait for its cooldown and the global pause.
bool IsOfferDue(const PersonalOfferModel& offer, bool isGlobalGateOpen, DateTime now);
// Opens the global pause when it has passed, deleting its key.
bool IsGlobalGateOpen(DateTime now);

// The countdown's first length in seconds, from `TimerMin` up to `TimerMax` minutes, the latter excluded.
int FirstCountdownSeconds(float timerMinMinutes, float timerMaxMinutes, RandomSource& random);
// The design shown at a showing: a stored one moves on once on each new day of the month.
int NextBackground(int stored, int storedDay, int today, int backgrounds);
// Minutes, rounded to two places with halves to even, as the tracking records carry them.
double TrackedMinutes(double seconds);

}  // namespace lobby
