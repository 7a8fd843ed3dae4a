/*
 * Keeps the player's detonator to a single use through one flag, IsUsed, which nothing here sets
 * back. A detonation starts with the player's yes or with a random roll when a turn begins, and
 * both go through YesClick. Update locks the buttons whenever the flag or the table forbids a
 * detonation, while bus events drive the tutorial, the move beneath the history during a steal,
 * and the removal at the end.
 */
#include "cards/table/macau_logic.h"

#include "cards/table/game_logic.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"

namespace cards {
namespace {

// Empty in the development scene, where the lever moves but nothing is sent.
Ref<GameLogic> Table() { return Find<GameLogic>("Canvas"); }

}  // namespace

REGISTER_COMPONENT(MacauLogic);

void MacauLogic::Declare(Declaration& declare) {
  declare.Field("CenterBomb", CenterBomb);
  declare.Field("Levers", Levers);
  declare.Field("PlayerDetonateAnimator", PlayerDetonateAnimator);
  declare.Field("OpponentDetonateAnimator", OpponentDetonateAnimator);
  declare.Field("Tutorial", Tutorial);
  declare.Field("DetonateButtons", DetonateButtons);
  declare.Operation("Detonate", this, &MacauLogic::Detonate);
  declare.Operation("YesClick", this, &MacauLogic::YesClick);
  declare.Operation("NoClick", this, &MacauLogic::NoClick);
  declare.Operation("DetonateOpponent", this, &MacauLogic::DetonateOpponent);
  declare.Operation("Log", this, &MacauLogic::Log);
}

void MacauLogic::Start() {
  if (const Ref<Node> bank = Find("CenterCards")) {
    CenterBomb->SetParent(bank);
    CenterBomb->SendToBack();
  }
  EventManager::StartListening(eventNames::GameEnded, {this, [this] { Run(GameEnded()); }});
  EventManager::StartListening(eventNames::RobberSelected, {this, &MacauLogic::RobberSelected});
  EventManager::StartListening(eventNames::SetPlayerTurn, {this, &MacauLogic::SetPlayerTurn});
  if (!Preferences::Has(PlayerPrefsNames::IsSeenDetonatorTutorial)) {
    EventManager::StartListening(eventNames::FinishedHidingOpennigPopup, {this, &MacauLogic::ShowTutorial});
  }
}

// The server would refuse a detonation at any other time, so an open question is withdrawn too.
void MacauLogic::Update() {
  const Ref<GameLogic> table = Table();
  const bool isReady = !IsUsed && (!table || table->IsBankOpen());
  for (const Ref<Button>& button : DetonateButtons) button->SetInteractable(isReady);
  if (!isReady && PlayerDetonateAnimator->IsInState("Ask")) PlayerDetonateAnimator->SetTrigger("Cancel");
}

void MacauLogic::ShowTutorial() {
  constexpr double GrowSeconds = 0.7;
  constexpr double ReadingSeconds = 3;
  // One showing is enough. A tutorial game never raises this event, so there the speech stays due
  // for a later game.
  EventManager::StopListening(eventNames::FinishedHidingOpennigPopup, this);
  Tutorial->SetActive(true);

  const Ref<Node> host = Tutorial->Child("Host");
  // The steps run one after another: 0.7 s for the host, 0.7 + 3 + 0.7 for each of the two
  // balloons, and 0.7 to shrink the host, 10.2 s in all.
  Sequence speech(this);
  speech.Then(host->ScaleTo(1, GrowSeconds));
  for (const char* name : {"Ballon1", "Ballon2"}) {
    const Ref<Node> balloon = Tutorial->Child(name);
    speech.Then(balloon->ScaleTo(1, GrowSeconds))
        .Pause(ReadingSeconds)
        .Then(balloon->ScaleTo(0, GrowSeconds));
  }
  speech.Then(host->ScaleTo(0, GrowSeconds)).OnComplete({this, [this] { Tutorial->Destroy(); }});
  // Written while the speech is still running, so leaving halfway does not bring it back. Start
  // checks that the key exists, not its value.
  Preferences::SetInt(PlayerPrefsNames::IsSeenDetonatorTutorial, 1);
}

void MacauLogic::SetPlayerTurn(const EventPayload& payload) {
  const bool isNewTurn = GameLogic::IsPlayerTurn() && !payload.empty() && payload.front() == BoolText(true);
  // The roll comes last, so it is made only on a new turn with an unused detonator. At 0.1 a turn,
  // the chance of at least one hit in five turns is 1 - 0.9^5, about 41%.
  if (isNewTurn && !IsUsed && Random().Chance(ChanceOfDetonating)) YesClick();
}

void MacauLogic::Detonate() {
  ErrorManager::ClientLog("Detonate Clicked", fmt::format("IsUsed == {}", BoolText(IsUsed)));
}

void MacauLogic::YesClick() {
  Log("Detonate Yes Click");
  // Sets the flag and reads its old value together, so a click after an earlier detonation,
  // automatic or not, is logged but not sent.
  if (std::exchange(IsUsed, true)) return;
  if (const Ref<GameLogic> table = Table()) table->SendDetonation();
  PlayerDetonateAnimator->SetTrigger("Detonate");
}

void MacauLogic::NoClick() {
  Log("Detonate No Click");
  PlayerDetonateAnimator->SetTrigger("Cancel");
}

void MacauLogic::DetonateOpponent() {
  Log("Detonate Opponent");
  OpponentDetonateAnimator->SetTrigger("Detonate");
}

void MacauLogic::Log(std::string_view msg) { ErrorManager::ClientLog(msg); }

// Beneath the opponent's history, which opens for the steal.
void MacauLogic::RobberSelected() {
  EventManager::StartListening(eventNames::RobberPicked, {this, &MacauLogic::RobberPicked});
  GetNode()->SetParent(Find("Canvas"));
  GetNode()->SetSiblingIndex(Find("OpponentHistory")->SiblingIndex() - 1);
}

void MacauLogic::RobberPicked(const EventPayload&) {
  EventManager::StopListening(eventNames::RobberPicked, this);
  GetNode()->SetParent(Find("TopLayer"));
}

Routine MacauLogic::GameEnded() {
  // Neither fade is awaited; both last one second and fit into the two-second wait below.
  CenterBomb->OpacityTo(0, 1);
  Levers->OpacityTo(0, 1);
  for (const char* event : {eventNames::GameEnded, eventNames::RobberSelected, eventNames::SetPlayerTurn}) {
    // Done before the wait, or a new turn during those two seconds could still roll a detonation.
    EventManager::StopListening(event, this);
  }
  GetNode()->SetPosition({0, 0});
  co_await Seconds(2);
  GetNode()->Destroy();
}

}  // namespace cards
