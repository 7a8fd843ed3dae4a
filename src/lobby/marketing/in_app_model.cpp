/*
 * Turns the server's JSON into popup models and decides from the show rule and the stored time of
 * the last showing whether one is due.
 */
#include "lobby/marketing/in_app_model.h"

namespace lobby {

InAppModel::InAppModel(int id, std::string assetBundle, std::string showType, std::string showLocation,
                       double cooldown, int priority, float transparency, std::string text)
    : BannerModel(id, std::move(assetBundle), priority, 0, showLocation, 0, ""),
      Transparency(transparency),
      ShowType(std::move(showType)),
      Cooldown(cooldown),
      CustomText(std::move(text)) {}

InAppModel InAppModel::FromJson(const Json& item) {
  // An absent transparency becomes -1, which the manager replaces with its default dimming.
  return {item["id"].AsInt(),
          item["assetBundle"].AsString(),
          item["showType"].AsString(),
          item.StringOr("showLocation", "general"),
          item.DoubleOr("cooldown", 0),
          item["priority"].AsInt(),
          static_cast<float>(item.DoubleOr("transparency", -1)),
          item.StringOr("text")};
}

std::string InAppShownKey(int id) { return fmt::format("inapp{}", id); }

bool IsNeedToShow(const InAppModel& inApp, bool isNewSession, std::optional<DateTime> lastShown,
                  DateTime now) {
  // With no showing on record an item is due under every rule, "once" included.
  if (!lastShown) return true;
  if (inApp.ShowType == "once") return false;
  if (inApp.ShowType == "session") return isNewSession;
  // Any other rule name ends here as well. Shown at 10:00 with a cooldown of 24, an item is due
  // once the clock has passed 10:00 the next day; at 10:00 sharp it is not.
  return lastShown->AddHours(inApp.Cooldown) < now;
}

}  // namespace lobby
