/*
 * Fills one reusable panel with the clicked room's terms, medals and bets, and starts a game with
 * the chosen bet. ShowPopup stores the room and then runs its steps in a fixed order, because
 * later ones build on earlier ones: the terms decide which text shows the prize, and the bets
 * write into it. The arrows and the first choice share one path that keeps index, price and prize
 * in step. Starting a round reads the same choice, checks the balance and passes the multiplier to
 * the room before the scene changes. Closing raises an event that makes the room's tile clickable
 * again.
 */
#include "cards/rooms/room_popup.h"

#include <array>

#include "cards/rooms/room_logic.h"
#include "cards/rooms/room_rules.h"
#include "core/assets/assets_manager.h"
#include "core/config/service_settings.h"
#include "core/events/event_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scenes.h"
#include "core/session/player_stats.h"
#include "core/session/retentation_manager.h"
#include "platform/io/device.h"

namespace cards {
namespace {

// Indexed by the number of rounds, so 1 gives "HEADS-UP" and 10 is the last that has a name; a
// larger number makes `at` throw in ShowTerms.
constexpr std::array NumbersAsString = {
    "",           "HEADS-UP",     "TWO ROUNDS",   "THREE ROUNDS", "FOUR ROUNDS", "FIVE ROUNDS",
    "SIX ROUNDS", "SEVEN ROUNDS", "EIGHT ROUNDS", "NINE ROUNDS",  "TEN ROUNDS"};
constexpr auto DynamicBuyinTemplate = "${0}";
constexpr int FirstSpecialCard = 15;
constexpr double OverlayAlpha = 0.796;

}  // namespace

REGISTER_COMPONENT(RoomPopup);

void RoomPopup::Declare(Declaration& declare) {
  declare.Field("RoomInfoPopup", RoomInfoPopup);
  declare.Field("Title", Title);
  declare.Field("RoundsText", RoundsText);
  declare.Field("RandomPrize", RandomPrize);
  declare.Field("BuyIn", BuyIn);
  declare.Field("BetArrows", BetArrows);
  declare.Field("MedalNo", MedalNo);
  declare.Field("MedalImage", MedalImage);
  declare.Field("MedalsImages", MedalsImages);
  declare.Field("MedalsCount", MedalsCount);
  declare.Field("MedalBarGroup", MedalBarGroup);
  declare.Field("MedalsMessage", MedalsMessage);
  declare.Field("MedalStatus", MedalStatus);
  declare.Field("PlayButton", PlayButton);
  declare.Field("MedalsBarLeft", MedalsBarLeft);
  declare.Field("MedalsBarFill", MedalsBarFill);
  declare.Field("CheckboxOn", CheckboxOn);
  declare.Field("CheckboxOff", CheckboxOff);
  declare.Field("Checkmark", Checkmark);
  declare.Field("CompletedRibbon", CompletedRibbon);
  declare.Field("SpecialCards", SpecialCards);
  declare.Operation("NextBet", this, &RoomPopup::NextBet);
  declare.Operation("PrevBet", this, &RoomPopup::PrevBet);
  declare.Operation("StartRound", this, &RoomPopup::StartRound);
  declare.Operation("ClosePopup", this, &RoomPopup::ClosePopup);
  declare.Operation("Share", this, &RoomPopup::Share);
  declare.Operation("HowToPlay", this, &RoomPopup::HowToPlay);
}

// Not in Start, which comes too late for a popup that is opened as soon as it exists.
void RoomPopup::OnCreate() {
  // Taken before ShowTerms first replaces the sprite, as the picture to return to for rooms
  // without their own.
  if (MedalImage) defaultMedal_ = MedalImage->GetSprite();
  if (MedalsBarLeft) MedalsBarFull = MedalsBarFill->GetNode()->Size().x + MedalsBarLeft->GetNode()->Size().x;
}

// A step that fails does not keep the popup from opening.
void RoomPopup::ShowPopup(const Ref<RoomLogic>& room) {
  ClickedRoom = room;
  const std::string details = fmt::format("Room: {}, config == null: {}, exception: ", room->RoomNumber,
                                          room->Config ? "False" : "True");
  int number = 0;
  for (const auto step : {&RoomPopup::ShowTitle, &RoomPopup::ShowTerms, &RoomPopup::ShowMedals,
                          &RoomPopup::OfferBets, &RoomPopup::AnimateIn}) {
    // The number in the report tells which step failed: 1 is the title and 4 the bets.
    Guard(fmt::format("RoomPopup.ShowPopup error {}", ++number), details, [&] { (this->*step)(); });
  }
}

void RoomPopup::ShowTitle() {
  EventManager::TriggerEvent(eventNames::PopupOpen);
  EventManager::TriggerEvent(eventNames::RoomInfoPopupOpened);
  Sprite title;
  if (AssetsManager::IsBundleReady(AssetsNames::infopopup)) {
    title = AssetsManager::GetAssetBundle(AssetsNames::infopopup)
                .LoadSprite(fmt::format("Title ({0})", ClickedRoom->RoomNumber));
  }
  // An empty title is set as well and its node hidden, otherwise the title of the room shown
  // before would remain.
  Title->SetSprite(title);
  Title->GetNode()->SetActive(static_cast<bool>(title));
}

void RoomPopup::ShowTerms() {
  const PokerRoomConfig& config = *ClickedRoom->Config;
  const Ref<Text> fixedPrize = Child<Text>("PrizeText");
  fixedPrize->SetEnabled(!config.IsRandomPrize);
  RandomPrize->SetActive(config.IsRandomPrize);
  // Exactly one of the two prize texts is visible; it is remembered here because ShowPrizeText
  // writes to it on each change of bet.
  PrizeText = config.IsRandomPrize ? RandomPrize->Child<Text>("RandomPrizeText") : fixedPrize;

  RoundsText->SetText(fmt::format("{0} TOURNAMENT", NumbersAsString.at(config.Rounds)));
  BuyIn->SetText(fmt::format("BUY IN: ${0}", MyLogger::FormatNumBuyIn(config.BuyIn)));
  // Rooms count from 1 and the list from 0: with three pictures, room 3 takes entry 2 and room 4
  // the default.
  const bool hasOwnMedal = std::ssize(MedalsImages) >= config.Room;
  MedalImage->SetSprite(hasOwnMedal ? MedalsImages.at(config.Room - 1) : defaultMedal_);
}

// The needed wins choose between three states: below 0 hides the whole medal area, 0 shows the
// ribbon in place of the bar, and more shows the bar with its message.
void RoomPopup::ShowMedals() {
  const int needed = ClickedRoom->NeededWinsForNextRing();
  MedalBarGroup->Parent()->SetActive(needed >= 0);
  if (needed < 0) return;

  // With thresholds {0, 3, 8}, 0 rings leave the number blank and speak of the first medal, 1 ring
  // shows number 1 and speaks of the next, and 2 rings make the needed count 0.
  const bool hasMedal = needed == 0 || ClickedRoom->Rings > 0;
  MedalNo->SetText(hasMedal ? "MEDAL NO." : "");
  MedalsCount->SetText(hasMedal ? std::to_string(ClickedRoom->Rings) : "");
  MedalBarGroup->SetActive(needed > 0);
  CompletedRibbon->SetActive(needed == 0);
  if (needed == 0) return;

  MedalsMessage->SetText(hasMedal ? "GET YOUR NEXT MEDAL" : "GET YOUR FIRST MEDAL");
  ShowMedalBar(ClickedRoom->CurrentWinAmount(), needed);
}

void RoomPopup::ShowMedalBar(int won, int needed) {
  MedalStatus->SetText(fmt::format("{0}/{1} WINS", won, needed));
  MedalsBarLeft->SetEnabled(won >= 1);
  // With a travel of 500, 2 wins of 5 put the fill at (0.4 - 1) * 500 = -300, and the full step
  // would be at 0. Without a win it goes to a fixed place and its left end is switched off.
  const double x = won >= 1 ? (static_cast<double>(won) / needed - 1) * MedalsBarFull : -600;
  MedalsBarFill->GetNode()->SetPosition({x, 0});
}

void RoomPopup::ShowSpecialCards() {
  const Ref<Node> container = RoomInfoPopup->Child("SpecialCards/CardsContainer");
  if (!container) return;
  const PokerRoomConfig& config = *ClickedRoom->Config;
  const auto count = static_cast<double>(config.SpecialCards.size());
  // Both widths grow with the number of cards: four make the background 512 wide and the container
  // 500.
  RoomInfoPopup->Child("SpecialCards/Background")->SetSize({128 * count, 250});
  container->SetSize({125 * count, 125});
  // The icons are shared by the rooms, so those of the last opening are cleared first; a bingo
  // room stops there.
  for (const Ref<Node>& icon : container->Children()) icon->SetActive(false);
  if (config.IsBingo()) return;
  // Value 15 is entry 0 and value 17 entry 2. A value outside the list makes `at` throw, which
  // ends the step.
  for (const int value : config.SpecialCards) SpecialCards.at(value - FirstSpecialCard)->SetActive(true);
}

// The bets come first, so that an unknown special card cannot leave those of the room shown before.
void RoomPopup::OfferBets() {
  const PokerRoomConfig& config = *ClickedRoom->Config;
  const PlayerStats& player = PlayerStats::Current();
  // The list holds at least one bet, which SelectBet needs for its remainder.
  BetMultipliers = OfferedBets(config.BetRanges, player.Level);
  SelectBet(StartingBetIndex(BetMultipliers, config.BuyIn, player.Balance));
  if (BetArrows) BetArrows->SetActive(BetMultipliers.size() > 1);
  ShowSpecialCards();
}

void RoomPopup::SelectBet(int index) {
  const int count = static_cast<int>(BetMultipliers.size());
  // Wraps around at both ends: with three bets, -1 becomes 2 and 3 becomes 0. Adding the count
  // first keeps the step back from 0 from giving a negative remainder.
  CurrentBetAmountIndex = (index + count) % count;
  // A room without bet ranges keeps the "BUY IN" text from ShowTerms.
  if (!ClickedRoom->Config->BetRanges.empty()) {
    BuyIn->SetText(
        fmt::format(DynamicBuyinTemplate, MyLogger::FormatNumBuyIn(ClickedRoom->BuyIn * SelectedBet())));
  }
  ShowPrizeText();
}

void RoomPopup::NextBet() { SelectBet(CurrentBetAmountIndex + 1); }

void RoomPopup::PrevBet() { SelectBet(CurrentBetAmountIndex - 1); }

void RoomPopup::ShowPrizeText() {
  PrizeText->SetText("$" + MyLogger::FormatNumPrizePool(TopPrize(*ClickedRoom->Config, SelectedBet())));
}

void RoomPopup::AnimateIn() {
  // The end of a fade puts the overlay back under the panel. A fade still running from the last
  // opening is finished first, so that the lookup below finds the overlay there.
  overlayFade_.Complete();
  RoomInfoPopup->SendToBack();
  RoomInfoPopup->SetWorldPosition({0, 0});
  RoomInfoPopup->SetScale(0);
  RoomInfoPopup->ScaleTo(1, 0.25);

  // The overlay stands outside the panel while that grows.
  const Ref<Node> overlay = RoomInfoPopup->Child("Overlay");
  overlay->SetParent(GetNode()->Parent(), Keep::Local);
  overlay->SetSiblingIndex(GetNode()->SiblingIndex());
  overlay->Get<Image>()->SetColor(Color{0, 0, 0, 0});
  // The fade takes 0.5 seconds and the growth 0.25, so the overlay rejoins a panel that has
  // reached full size. It goes to the back to stay behind the panel's contents.
  overlayFade_ =
      overlay->Get<Image>()->FadeTo(OverlayAlpha, 0.5).OnComplete({this, [this, overlay] {
                                                                     overlay->SetParent(RoomInfoPopup,
                                                                                        Keep::Local);
                                                                     overlay->SendToBack();
                                                                   }});
}

void RoomPopup::ClosePopup() {
  // Brings the overlay back to the panel before the panel is moved away, so that both leave
  // together.
  overlayFade_.Complete();
  EventManager::TriggerEvent(eventNames::PopupClosed);
  RoomInfoPopup->SetWorldPosition({10000, 0});
}

void RoomPopup::StartRound() {
  const int multiplier = SelectedBet();
  const PlayerStats& player = PlayerStats::Current();
  // The arrows reach bets above the suggested one, and even the first bet may be too dear, so the
  // price is checked here. A balance equal to it is enough: 2000 covers a buy-in of 500 at
  // multiplier 4.
  if (player.Balance < ClickedRoom->BuyIn * multiplier) {
    ErrorManager::ClientLog("Info popup - InsufficientBalance");
    EventManager::TriggerEvent(eventNames::InsufficientBalance);
    return;
  }
  ErrorManager::ClientLog(fmt::format("Info popup - StartRound() {}", ClickedRoom->RoomNumber),
                          fmt::format("Bet Multiplier: {}", multiplier));
  RetentationManager::TrackRetention();
  // Stores the room, round and multiplier before the next scene is loaded.
  ClickedRoom->PlayGame(multiplier);
  TableState::Current().PlayerLevelWhenEnteredTheRoom = std::to_string(player.Level);
  Stage::Load(Scenes::Transition);
}

void RoomPopup::Share() {
  IsShare = !IsShare;
  CheckboxOn->SetEnabled(IsShare);
  Checkmark->SetEnabled(IsShare);
  CheckboxOff->SetEnabled(!IsShare);
}

void RoomPopup::HowToPlay() { Device::OpenLink(ServiceSettings::Current().howToPlayUrl); }

}  // namespace cards
