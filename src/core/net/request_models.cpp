/*
 * Writes each request record out as a JSON object. The keys are spelled by hand, so renaming a
 * field in C++ leaves the request as it was, while editing a key changes what the server receives.
 * Every field goes out on every call, defaults included, since nothing tests whether it was set.
 * Nested records are converted by their own ToJson, so an action holds a payload, which in turn
 * holds a card.
 */
#include "core/net/request_models.h"

namespace core {

Json CardOutModel::ToJson() const { return Json::Object({{"value", value}, {"shape", shape}}); }

// The card becomes an object of its own beside the four numbers: value 7 and shape 2 give "card":
// {"value": 7, "shape": 2}.
Json ActionPayload::ToJson() const {
  return Json::Object(
      {{"card", card.ToJson()}, {"stolenFrom", stolenFrom}, {"from", from}, {"to", to}, {"ball", ball}});
}

// The payload sits one level down, so the value of the card is found at payload.card.value. An
// action that sets no ball still sends "ball": 0.
Json ActionEvent::ToJson() const {
  return Json::Object({{"user", user},
                       {"game", game},
                       {"actionName", actionName},
                       {"serverTime", serverTime},
                       {"timeBank", timeBank},
                       {"payload", payload.ToJson()}});
}

// A caller that leaves room or betMultiplier alone sends 0 for it, not a body without the key, so
// both need filling before the call.
Json MatchEventModel::ToJson() const {
  return Json::Object({{"user", user},
                       {"ref_token", ref_token},
                       {"room", room},
                       {"round", round},
                       {"betMultiplier", betMultiplier},
                       {"ab_test", ab_test},
                       {"isSorted", isSorted}});
}

// The match request is identified by its string alone; the body names neither a user nor a token.
Json CancelMatchEventModel::ToJson() const { return Json::Object({{"matchRequest", matchRequest}}); }

Json GameJoinEventModel::ToJson() const {
  return Json::Object({{"user", user},
                       {"level", level},
                       {"ab_test", ab_test},
                       {"image", image},
                       {"isMale", isMale},
                       {"game", game},
                       {"lastMedal", lastMedal},
                       {"betMultiplier", betMultiplier},
                       {"room", room}});
}

Json HeartbeatModel::ToJson() const { return Json::Object({{"id", id}, {"ref_token", ref_token}}); }

Json CreateUserEvent::ToJson() const {
  return Json::Object({{"deviceId", deviceId},
                       {"deviceModel", deviceModel},
                       {"operatingSystem", operatingSystem},
                       {"systemMemorySize", systemMemorySize},
                       {"versionName", versionName}});
}

Json GuestLoginEvent::ToJson() const {
  return Json::Object({{"name", name},
                       {"image", image},
                       {"isMale", isMale},
                       {"ref_token", ref_token},
                       {"clientTime", clientTime}});
}

Json UserLoginEvent::ToJson() const {
  return Json::Object({{"ref_token", ref_token},
                       {"notificationId", notificationId},
                       {"notificationTextId", notificationTextId},
                       {"versionName", versionName}});
}

// Sends the whole profile. A caller that wants to change only the name must fill in image and
// isMale as well, or they go out as 0 and false.
Json UpdateUserEvent::ToJson() const {
  return Json::Object({{"name", name}, {"image", image}, {"isMale", isMale}, {"ref_token", ref_token}});
}

Json FacebookLoginEvent::ToJson() const {
  return Json::Object(
      {{"fb_token", fb_token}, {"fb_id", fb_id}, {"ref_token", ref_token}, {"clientTime", clientTime}});
}

// The conversion data is a single string value. If it holds JSON itself, it travels as quoted text
// and not as a nested object.
Json SaveConversionDataEvent::ToJson() const {
  return Json::Object({{"ref_token", ref_token}, {"conversionData", conversionData}});
}

Json SaveGeoDataModel::ToJson() const {
  return Json::Object(
      {{"country", country}, {"regionName", regionName}, {"city", city}, {"ref_token", ref_token}});
}

Json StartTutorialModel::ToJson() const {
  return Json::Object({{"user", user}, {"gameNumber", gameNumber}, {"image", image}, {"level", level}});
}

// The flag is an int, so the body carries a number such as 1 and not true.
Json ToggleSuggestionsModel::ToJson() const {
  return Json::Object({{"ref_token", ref_token}, {"isSuggestionsOn", isSuggestionsOn}});
}

Json BingoBoostModel::ToJson() const { return Json::Object({{"user", user}, {"game", game}}); }

// The count travels with the state, so reports can be put in order: change 1 with isHeld true,
// then change 2 with isHeld false.
Json GameHoldModel::ToJson() const {
  return Json::Object({{"user", user}, {"game", game}, {"isHeld", isHeld}, {"change", change}});
}

Json CollectAdBonusEvent::ToJson() const {
  return Json::Object({{"userId", userId}, {"type", type}, {"amount", amount}});
}

Json ProcessPurchaseEvent::ToJson() const {
  return Json::Object({{"userId", userId},
                       {"transactionID", transactionID},
                       {"receipt", receipt},
                       {"packageId", packageId},
                       {"source", source},
                       {"personalOfferId", personalOfferId}});
}

Json BlastPrizeModel::ToJson() const {
  return Json::Object({{"ref_token", ref_token},
                       {"sessionNumber", sessionNumber},
                       {"prize", prize},
                       {"currentBoard", currentBoard},
                       {"numOfBoxes", numOfBoxes},
                       {"chosenBox", chosenBox}});
}

// The player's id goes under "id" here but under "userId" in the offer and invite bodies, so the
// keys cannot be copied from one to the other.
Json RateUsModel::ToJson() const {
  return Json::Object({{"id", id},
                       {"window", window},
                       {"stars", stars},
                       {"notNow", notNow},
                       {"rateUsClicked", rateUsClicked},
                       {"feedback", feedback}});
}

// Many neighbours here are plain numbers, such as timer and initialTimer, so a swapped pair would
// compile. Check each key against the value beside it when editing.
Json PersonalOfferTrackingModel::ToJson() const {
  return Json::Object({{"userId", userId},
                       {"sessionId", sessionId},
                       {"personalOfferId", personalOfferId},
                       {"impression", impression},
                       {"price", price},
                       {"quantity", quantity},
                       {"multiplier", multiplier},
                       {"level", level},
                       {"tier", tier},
                       {"balance", balance},
                       {"timer", timer},
                       {"initialTimer", initialTimer},
                       {"design", design},
                       {"promotionId", promotionId},
                       {"origin", origin},
                       {"type", type}});
}

Json CreateInviteCodeModel::ToJson() const { return Json::Object({{"userId", userId}}); }

Json RequestsModels::MessageData::ToJson() const { return Json::Object({{"clientTime", clientTime}}); }

// The body does not say which tutorial the step belongs to; only the number goes out beside the
// token.
Json RequestsModels::TutorialData::ToJson() const {
  return Json::Object({{"ref_token", ref_token}, {"step", step}});
}

}  // namespace core
