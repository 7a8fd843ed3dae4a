/*
 * Builds personal offers from server JSON and decides, from times kept in the preferences, whether
 * one may be shown. PersonalOfferPopup writes those times when a countdown starts or a purchase
 * ends it; IsOfferDue reads them back and clears them when a new cycle may begin. The remaining
 * functions work out countdown lengths, designs and tracked minutes from their arguments.
 */
#include "lobby/marketing/personal_offer_model.h"

#include <cfenv>
#include <cmath>

#include "core/session/player_prefs_names.h"

namespace lobby {

PersonalOfferModel::PersonalOfferModel(int id, std::string assetBundle, int priority,
                                       std::string showLocation)
    : BannerModel(id, std::move(assetBundle), priority, 0, showLocation, 0, "") {}

PersonalOfferModel PersonalOfferModel::BuildModel(const Json& jsn, DateTime now) {
  PersonalOfferModel offer(jsn["id"].AsInt(), jsn["assetBundle"].AsString(), jsn["priority"].AsInt(),
                           jsn["showLocation"].AsString());
  const Json& product = jsn["product"];
  offer.Coins = product["coinsBase"].AsDouble();
  offer.Price = product["price"].AsDouble();
  offer.VipPoints = product["vipPoints"].AsDouble();
  offer.ProductId = product["googleId"].AsString();
  offer.BlastExtraTurns = product.IntOr("blastExtraTurns");
  offer.Multiplier = jsn["multiplier"].AsFloat();
  offer.MultiplierTitle = jsn.StringOr("multiplierTitle");
  offer.MultiplierText = jsn.StringOr("multiplierText");
  offer.IsShowBadge = jsn.BoolOr("isShowBadge", true);
  offer.Cooldown = jsn["cooldown"].AsDouble();
  // Read after Cooldown, which stands in when the server sends no separate pause for purchases.
  offer.PurchaseCooldown = jsn.DoubleOr("purchaseCooldown", offer.Cooldown);
  offer.Type = EqualsIgnoringCase(jsn.StringOr("type"), "blast") ? PersonalOfferType::Blast
                                                                 : PersonalOfferType::Regular;
  if (jsn.Has("promotion")) {
    const Json& promotion = jsn["promotion"];
    const double hours = promotion["duration"].AsDouble();
    // Expire keeps fractions of an hour while Duration drops them: 1.5 hours expires after 90
    // minutes but is stored as 1.
    offer.PromotionBonus = Promotion{.Id = promotion["id"].AsInt(),
                                     .Name = promotion["name"].AsString(),
                                     .Expire = now.AddHours(hours),
                                     .Type = promotion["type"].AsString(),
                                     .Multiplier = promotion["multiplier"].AsInt(),
                                     .Duration = static_cast<int>(hours),
                                     .AssetBundle = promotion.StringOr("assetBundle")};
  }
  return offer;
}

std::string OfferKeys::GlobalCooldownEndTime() {
  return std::string(PlayerPrefsNames::PersonalOffer) + "GlobalCooldownEndTime";
}

std::string OfferKeys::Key(std::string_view suffix) const {
  return fmt::format("{}{}{}", PlayerPrefsNames::PersonalOffer, id_, suffix);
}

bool IsGlobalGateOpen(DateTime now) {
  const auto end = Preferences::GetDateTime(OfferKeys::GlobalCooldownEndTime());
  if (!end) return true;
  if (*end > now) return false;
  Preferences::Remove(OfferKeys::GlobalCooldownEndTime());
  return true;
}

// Asking can change the stored state, so call it only for an offer that would really be shown if
// due.
bool IsOfferDue(const PersonalOfferModel& offer, bool isGlobalGateOpen, DateTime now) {
  const OfferKeys keys(offer.Id);
  const auto expireAt = Preferences::GetDateTime(keys.ExpireAt());
  // No countdown is stored before the first showing or once a cycle has been cleared; only the
  // global pause counts then.
  if (!expireAt) return isGlobalGateOpen;

  const bool isExpired = now > *expireAt;
  // A missing cooldown end becomes the present moment, and as the comparison below is strict, the
  // offer counts as cooled only at a later call.
  if (!Preferences::Has(keys.CooldownEndTime())) Preferences::SetDateTime(keys.CooldownEndTime(), now);
  const bool isCooled = now > *Preferences::GetDateTime(keys.CooldownEndTime());
  // A running countdown passes even while the global pause is on, since the offer's own showing
  // started that pause. Blast offers pass here whatever their countdown says.
  if (offer.Type != PersonalOfferType::Regular || !isExpired) return true;

  // The stored design marks a cycle not yet wound up. Removing it makes the session number rise
  // once per cycle, however often the offer is asked for during its cooldown.
  if (Preferences::Has(keys.SelectedBackground())) {
    for (const std::string& key :
         {keys.SelectedBackground(), keys.SelectedBackgroundDay(), keys.Impression(), keys.InitialTimer()}) {
      Preferences::Remove(key);
    }
    Preferences::SetInt(keys.Session(), Preferences::GetInt(keys.Session(), 1) + 1);
  }
  if (!isGlobalGateOpen || !isCooled) return false;
  Preferences::Remove(keys.ExpireAt());
  Preferences::Remove(keys.CooldownEndTime());
  return true;
}

// Minutes become seconds before the fraction is cut, so 1.5 to 2 minutes gives 90 to 119 seconds.
int FirstCountdownSeconds(float timerMinMinutes, float timerMaxMinutes, RandomSource& random) {
  return random.Int(static_cast<int>(timerMinMinutes * 60), static_cast<int>(timerMaxMinutes * 60));
}

int NextBackground(int stored, int storedDay, int today, int backgrounds) {
  if (backgrounds <= 0) return 0;
  // The clamp covers art that now has fewer designs: a stored 5 with three designs gives 2. On
  // another day a stored 2 of three wraps to 0.
  if (storedDay == today) return std::clamp(stored, 0, backgrounds - 1);
  return (stored + 1) % backgrounds;
}

// For example, 100 seconds are 1.666… minutes, which become 167 hundredths and so 1.67.
double TrackedMinutes(double seconds) { return std::nearbyint(seconds / 60 * 100) / 100; }

}  // namespace lobby
