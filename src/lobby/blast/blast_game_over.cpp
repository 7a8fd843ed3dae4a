/*
 * Closes a visit in two stages: the popup words the prize, then the panel slides in with the ways
 * out. The popup's Init calls the panel's Show itself, while a visit that ends without a prize
 * calls Show directly. The panel's Start chooses between the lobby and game variants by the last
 * scene's name. Leaving for the lobby and playing again share the flag IsClickedToContinue, so
 * once one of them has gone through, the other does nothing.
 */
#include "lobby/blast/blast_game_over.h"

#include "cards/roundend/game_actions.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/back_to_lobby.h"
#include "core/scenes/scenes.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "lobby/blast/blast_rules.h"

namespace lobby {
namespace {

namespace Keys = PlayerPrefsNames;

constexpr double SlideSeconds = 1;

struct PrizeWords {
  const char* title;
  const char* subtitle;
  const char* secondSubtitle;
};

// The last board matters only together with a jackpot; a smaller prize there gets the same words
// as on other boards.
PrizeWords WordsFor(bool isJackpot, bool isLastBoard) {
  if (isJackpot && isLastBoard) {
    return {"UNBELIEVABLE!", "You won the <color=#FDE92C>ULTIMATE</color> BLAST PRIZE!",
            "KEEP GOING TO WIN THE UNLTIMATE BLAST PRIZE AGAIN!"};
  }
  if (isJackpot)
    return {"YOU DID IT!", "You won the BLAST PRIZE", "KEEP GOING TO WIN THE UNLTIMATE BLAST PRIZE"};
  return {"AMAZING!", "You found a chips reward:", "KEEP GOING TO FINISH THE BOARD"};
}

}  // namespace

REGISTER_COMPONENT(BlastGameOverPopup);
REGISTER_COMPONENT(BlastGameOverPanel);

void BlastGameOverPopup::Declare(Declaration& declare) {
  declare.Field("TitleText", TitleText);
  declare.Field("PrizeText", PrizeText);
  declare.Field("SubtitleText", SubtitleText);
  declare.Field("SecondSubtitleText", SecondSubtitleText);
  declare.Field("BackgroundChip", BackgroundChip);
  declare.Field("BackgroundAlien", BackgroundAlien);
  declare.Field("BackToLobbyScript", BackToLobbyScript);
  declare.Field("GameActionsScript", GameActionsScript);
}

// Reads PrizeAmount, IsAlien and IsLastBoard at the time of the call, so they must be set first.
// IsAlien picks both the wording and which of the two backgrounds is visible.
void BlastGameOverPopup::Init() {
  PrizeText->SetText(MyLogger::FormatNumBalance(PrizeAmount) + " CHIPS");
  const PrizeWords words = WordsFor(IsAlien, IsLastBoard);
  BackgroundAlien->SetActive(IsAlien);
  BackgroundChip->SetActive(!IsAlien);
  TitleText->SetText(words.title);
  SubtitleText->SetText(words.subtitle);
  SecondSubtitleText->SetText(words.secondSubtitle);
  if (const Ref<BlastGameOverPanel> panel = Find<BlastGameOverPanel>("GameOverPanel")) panel->Show();
}

void BlastGameOverPanel::Declare(Declaration& declare) {
  declare.Field("BackToLobbyScript", BackToLobbyScript);
  declare.Field("GameActionsScript", GameActionsScript);
  declare.Field("PersonalOfferButton", PersonalOfferButton);
  declare.Field("Frame", Frame);
  declare.Field("ArrivedFromGamePanel", ArrivedFromGamePanel);
  declare.Field("ArrivedFromLobbyPanel", ArrivedFromLobbyPanel);
  declare.Operation("BackToLobby", this, &BlastGameOverPanel::BackToLobby);
  declare.Operation("PlayAgain", this, &BlastGameOverPanel::PlayAgain);
  declare.Operation("OpenPersonalOffer", this, &BlastGameOverPanel::OpenPersonalOffer);
}

void BlastGameOverPanel::Start() {
  // Registered before the branch below, so the shortage popup works whether the player came from
  // the lobby or from a game.
  EventManager::StartListening(eventNames::InsufficientBalance,
                               Callback<>{this, &BlastGameOverPanel::ShowInsufficientBalance});
  if (Preferences::GetString(Keys::LastSceneName) == Scenes::MainMenu) {
    ArrivedFromLobbyPanel->SetActive(true);
    ArrivedFromGamePanel->SetActive(false);
    return;
  }
  ArrivedFromLobbyPanel->SetActive(false);
  ArrivedFromGamePanel->SetActive(true);
  // Filling in the room's labels can fail without harm to the rest: the panel has been chosen
  // already, and an unknown room only leaves the labels as they were.
  Guard("Error in BlastGameOverPanel.Start", [&] {
    const auto room = JsonLoader::loadingEngine().FindRoom(Preferences::GetInt(Keys::RoomNumber));
    if (!room) throw std::runtime_error("No room " + std::to_string(Preferences::GetInt(Keys::RoomNumber)));
    ArrivedFromGamePanel->Child<Text>("RoomName")->SetText(room->Name);
    // A stored multiplier below 1 counts as 1. A buy-in of 500 with a multiplier of 3 is shown as
    // 1500, and with 0 as 500.
    const double buyIn = room->BuyIn * std::max(1, Preferences::GetInt(Keys::BetMultiplier, 1));
    // Number and unit are split so that only the number gets the size tag.
    const auto [number, unit] = SplitUnit(MyLogger::FormatNumBuyIn(buyIn));
    ArrivedFromGamePanel->Child<Text>("RoomBuyIn")
        ->SetText(fmt::format("BUY IN: <size=80>{0}</size>{1}", number, unit));
  });
}

// The offer button waits for the slide to finish, and readiness is asked at that moment, so an
// offer that gets ready during the slide still counts.
void BlastGameOverPanel::Show() {
  Frame->MoveTo({}, SlideSeconds)
      .OnComplete({this, [this] {
                     if (RunState<PersonalOffersService>().IsBlastPersonalOfferReady())
                       PersonalOfferButton->SetActive(true);
                   }});
}

void BlastGameOverPanel::BackToLobby(Ref<Button> btn) {
  // Sets the flag and tests its old value in one step, so only the first call goes on. The button
  // may be empty, as it is when GetChips calls.
  if (std::exchange(IsClickedToContinue, true)) return;
  if (btn) btn->SetInteractable(false);
  ErrorManager::ClientLog("Blast BackToLobby Clicked");
  GameStepsManager::Shared().GameId.clear();
  BackToLobbyScript->GoBackToLobby();
}

void BlastGameOverPanel::PlayAgain(Ref<Button> btn) {
  if (IsClickedToContinue) return;
  // Starts as false so that an error inside the guarded call counts as a refusal.
  bool isPlaying = false;
  Guard("Error in BlastGameOverPanel.PlayAgain",
        [&] { isPlaying = cards::GameActions::TryToPlayAgain(false); });
  if (!isPlaying) return;
  // Set only after the game has agreed to start. After a refusal the panel stays usable, and the
  // player can try again or go back to the lobby.
  IsClickedToContinue = true;
  if (btn) btn->SetInteractable(false);
  Preferences::SetInt(Keys::BlastIsCameFromBlastScene, 1);
}

void BlastGameOverPanel::OpenPersonalOffer() { RunState<PersonalOffersService>().ShowBlastOffer("Blast"); }

void BlastGameOverPanel::ShowInsufficientBalance() {
  // The popup is created once and then reused, so its button gets a single handler however often
  // the balance falls short.
  if (!InsufficientBalancePopup) {
    InsufficientBalancePopup = Resources().LoadTemplate("Prefabs/InsufficientBalance").Create(Find("Canvas"));
    InsufficientBalancePopup->Child<Button>("GetChipsButton")
        ->Clicked.Add({this, &BlastGameOverPanel::GetChips});
  }
  InsufficientBalancePopup->SetActive(true);
  InsufficientBalancePopup->BringToFront();
}

// The chip store is in the lobby, which opens it on arrival.
void BlastGameOverPanel::GetChips() {
  // Stored before leaving, because the request has to outlast this scene.
  Preferences::SetInt(Keys::OpenStore, 1);
  BackToLobby({});
}

}  // namespace lobby
