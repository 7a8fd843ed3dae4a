// One in-app popup that the server announces: its art, when it may show again, and how it looks.
#pragma once

#include <optional>
#include <string>

#include "core/assets/banner_model.h"
#include "lobby/prelude.h"

namespace lobby {

struct InAppModel : BannerModel {
  // The names of the show rules, as the server writes them.
  enum class ShowTypes { once, session, cooldown };

  InAppModel() = default;
  InAppModel(int id, std::string assetBundle, std::string showType, std::string showLocation, double cooldown,
             int priority, float transparency, std::string text);
  // Throws for an item that lacks a required key.
  static InAppModel FromJson(const Json& item);

  // Alpha of the dimming behind the popup; negative for the default.
  float Transparency = -1;
  std::string ShowType;
  // Hours between two showings under the rule "cooldown".
  double Cooldown = 0;
  // "_NEWLINE_" stands for a line break.
  std::string CustomText;
};

// The key of the last showing's local time.
std::string InAppShownKey(int id);
// Whether the item is due, by its rule and its last showing, if any.
bool IsNeedToShow(const InAppModel& inApp, bool isNewSession, std::optional<DateTime> lastShown,
                  DateTime now);

}  // namespace lobby
