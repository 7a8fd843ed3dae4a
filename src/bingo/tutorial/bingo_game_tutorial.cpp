/*
 * Shows three hints to a player in the first room who has not finished a game there: the opening
 * steps, one for a draw without useful balls, and one for the boost. `Start` removes the whole
 * node when the tutorial is not due and otherwise subscribes to the table's events, which trigger
 * the hints. The first two cover the table, show a copy of the tray and toggle the suggestions,
 * and each has to undo this when it closes. Using the boost while its hint shows ends the entire
 * tutorial.
 */
#include "bingo/tutorial/bingo_game_tutorial.h"

#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_objects.h"
#include "bingo/table/bingo_suggestion_manager.h"
#include "cards/table/table_logic.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/room_keys.h"
#include "platform/audio/audio_player.h"

namespace bingo {
namespace {

constexpr int FirstRoom = 1000;
constexpr auto TurnIndicators = "TurnIndicators";
// The hints that dim the table hold the player's clock while they show.
constexpr std::string_view FirstStepTip = "first step";
constexpr std::string_view NoUsefulBallsTip = "no useful balls";

// The table tells the hints apart by the tip's text, so uncovering needs the same text as
// covering. Without a current table nothing happens.
void CoverBoard(std::string_view tip, bool isCovered) {
  if (const Ref<TableLogic> table = TableLogic::Current()) table->CoverBoard(tip, isCovered);
}

void Log(std::string_view message) { ErrorManager::ClientLog(message); }

}  // namespace

REGISTER_COMPONENT(BingoGameTutorial);

bool BingoGameTutorial::IsDue(int roomNumber, int gamesPlayedThere) {
  return roomNumber == FirstRoom && gamesPlayedThere == 0;
}

void BingoGameTutorial::Declare(Declaration& declare) {
  declare.Field("FirstStep", FirstStep);
  declare.Field("FirstStepInstructionsText", FirstStepInstructionsText);
  declare.Field("BoostsTutorial", BoostsTutorial);
  declare.Field("NoUsefulBalls", NoUsefulBalls);
  declare.Operation("FirstStepGotIt", this, &BingoGameTutorial::FirstStepGotIt);
  declare.Operation("NoUsefulBallsClose", this, &BingoGameTutorial::NoUsefulBallsClose);
}

void BingoGameTutorial::Start() {
  const int room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  // Leaves before any listener is attached, so a tutorial that is not due reacts to nothing.
  if (!IsDue(room, Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(room)))) {
    GetNode()->Destroy();
    return;
  }
  // The first entry only holds the place of the opening step: `FirstStepGotIt` counts up before it
  // reads, so that entry is never set as text.
  FirstStepTexts = {"", "Sometimes it's good to\ntake a ball your opponent needs",
                    "The arrows show you to which\ncard each ball helps"};
  PlayerBoosts = Find<BingoBoosts>("PlayerBoostBar");
  SuggestionManager = Find<BingoSuggestionManager>("Suggestion");
  // Noted now, because `PlayerTurnChanged` moves this node under the boost bar, and the hint could
  // move with it.
  noUsefulBallsAt_ = NoUsefulBalls->WorldPosition();
  EventManager::StartListening(eventNames::SetPlayerTurn, {this, &BingoGameTutorial::PlayerTurnChanged});
  EventManager::StartListening(eventNames::BingoNoUsefulBalls, {this, [this] { NoUsefulBallsDrawn(); }});
  EventManager::StartListening(eventNames::BingoGameFinishedSettingTable, {this, [this] { GameStarted(); }});
  // A hint that is still open would cover the round's end.
  EventManager::StartListening(eventNames::GameEnded, {this, [this] {
                                                         ReturnTheCenterCards();
                                                         GetNode()->SetActive(false);
                                                       }});
}

// This switches to and fro and does not set a state, so each hint calls it once on opening and
// once on closing.
void BingoGameTutorial::ToggleSuggestions() {
  if (SuggestionManager) SuggestionManager->ToggleSuggestions();
}

// Puts a copy of the tray into the hint at the place of the real one. `CenterCards` must be set
// first. The turn indicators are shrunk away on both; `ReturnTheCenterCards` brings back those of
// the real tray, while the copy goes with its hint.
void BingoGameTutorial::MoveTheCenterCards(const Ref<Node>& parent) {
  const Ref<Node> copy = CenterCards->Clone(parent);
  copy->SetPosition({});
  copy->SetSiblingIndex(2);
  // A picture of the tray: its balls are not to be taken from here.
  copy->SetTakesTouches(false);
  copy->Child(TurnIndicators)->SetScale(0);
  copy->SetWorldPosition(CenterCards->WorldPosition());
  // The copied balls bring their audio players along, which are removed so that the picture makes
  // no sound.
  for (int slot = 0; slot < TraySize; ++slot) {
    for (const Ref<AudioPlayer>& sound :
         copy->Child(fmt::format("Center{}", slot))->GetAllBelow<AudioPlayer>()) {
      sound->Remove();
    }
  }
  CenterCards->Child(TurnIndicators)->SetScale(0);
}

void BingoGameTutorial::ReturnTheCenterCards() {
  // `CenterCards` is empty until one of the first two hints has opened, yet the round's end and
  // the boost hint call this in any case.
  if (CenterCards) CenterCards->Child(TurnIndicators)->SetScale(1);
}

// The first step.

void BingoGameTutorial::GameStarted() {
  // Empty once the steps have been completed, so they are not shown again.
  if (!FirstStep) return;
  Log(fmt::format("Show bingo tutorial - step {}", FirstStepIndex));
  FirstStep->SetActive(true);
  CoverBoard(FirstStepTip, true);
  CenterCards = Find("CenterCards");
  MoveTheCenterCards(FirstStep);
  ToggleSuggestions();
}

void BingoGameTutorial::FirstStepGotIt() {
  ++FirstStepIndex;
  // With three entries, the step goes from 0 to 1 and 2, each with its text; the third press
  // reaches 3 and closes the hint.
  if (FirstStepIndex == std::ssize(FirstStepTexts)) {
    ReturnTheCenterCards();
    FirstStep->Destroy();
    // Cleared so that `GameStarted` and `ShowNoUsefulBalls` can tell that the step is over.
    FirstStep = {};
    CoverBoard(FirstStepTip, false);
    ToggleSuggestions();
    Log("Finished showing bingo tutorial first step");
    return;
  }
  Log(fmt::format("Show bingo tutorial - step {}", FirstStepIndex));
  FirstStepInstructionsText->SetText(FirstStepTexts.at(FirstStepIndex));
}

// The no-useful-balls hint.

void BingoGameTutorial::NoUsefulBallsDrawn() { Run(ShowNoUsefulBalls()); }

Routine BingoGameTutorial::ShowNoUsefulBalls() {
  // The turn and the first step are judged after this wait, not at the moment of the event.
  co_await Seconds(0.1);
  const bool isPlayerTurn = TableState::Current().IsPlayerTurn;
  const bool isFirstStepShown = FirstStep && FirstStep->IsActive();
  if (!isPlayerTurn || isFirstStepShown) {
    ErrorManager::ClientLog("NOT showing bingo tutorial NoUsefulBallsDrawn",
                            fmt::format("IsPlayerTurn: {}, FirstStep.activeSelf: {}", BoolText(isPlayerTurn),
                                        BoolText(isFirstStepShown)));
    co_return;
  }
  if (!NoUsefulBalls || NoUsefulBalls->IsActive()) co_return;
  Log("Showing bingo tutorial NoUsefulBallsDrawn");
  // Only now that the hint really shows. After a refusal above the listener stays, and a later
  // draw can still bring the hint up.
  EventManager::StopListening(eventNames::BingoNoUsefulBalls, this);
  NoUsefulBalls->SetActive(true);
  CoverBoard(NoUsefulBallsTip, true);
  NoUsefulBalls->SetWorldPosition(noUsefulBallsAt_);
  CenterCards = Find("CenterCards");
  MoveTheCenterCards(NoUsefulBalls);
  ToggleSuggestions();
}

void BingoGameTutorial::NoUsefulBallsClose() {
  Log("Closing bingo tutorial NoUsefulBallsDrawn");
  NoUsefulBalls->SetActive(false);
  NoUsefulBalls->Destroy();
  // Emptied so that a `ShowNoUsefulBalls` still in its wait stops at its check.
  NoUsefulBalls = {};
  CoverBoard(NoUsefulBallsTip, false);
  ReturnTheCenterCards();
  ToggleSuggestions();
}

// The boost hint.

void BingoGameTutorial::PlayerTurnChanged(const EventPayload&) {
  // The hint needs the player's turn, a visible boost button and a boost that has not been called
  // yet. Until all of these hold, the listener stays and each new turn is tested again.
  if (!TableState::Current().IsPlayerTurn || !PlayerBoosts || !PlayerBoosts->BoostButton->IsActive() ||
      PlayerBoosts->IsBoostCallMade) {
    return;
  }
  Log("Showing bingo tutorial Boosts");
  // The whole tutorial moves into the boost bar, as its first child, so that the bar's other
  // children are drawn over it.
  GetNode()->SetParent(PlayerBoosts->GetNode());
  GetNode()->SetSiblingIndex(0);
  BoostsTutorial->SetActive(true);
  EventManager::StartListening(eventNames::BingoBoostActivated, {this, [this] { BingoBoostActivated(); }});
  // Shown once only; from here on the hint waits for the boost to be activated.
  EventManager::StopListening(eventNames::SetPlayerTurn, this);
  Run(StopSuggestionsThisTurn());
}

Routine BingoGameTutorial::StopSuggestionsThisTurn() {
  // Others that react to the new turn may switch the counting on in this same frame, so it is
  // switched off after them.
  co_await EndOfFrame();
  if (SuggestionManager) SuggestionManager->IsCounting = false;
}

void BingoGameTutorial::BingoBoostActivated() {
  Log("Closing bingo tutorial Boosts");
  EventManager::StopListening(eventNames::BingoBoostActivated, this);
  ReturnTheCenterCards();
  // Takes the other hints along, including one that has not been shown yet.
  GetNode()->Destroy();
}

}  // namespace bingo
