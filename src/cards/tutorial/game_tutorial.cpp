/*
 * Gives short lessons at a real table during a player's first two games. The number of games
 * played decides in Start which lesson is set up: the intro and the Wildo in the first, the Robber
 * in the second. Lessons open on events of the table and close through HideWildoRobber, which also
 * drops their listeners. The intro and the Wildo tip hold the player's clock through the table's
 * CoverBoard. `lesson_` keeps the running timer or routine, so that it can be stopped when the
 * lesson ends early.
 */
#include "cards/tutorial/game_tutorial.h"

#include "cards/table/card.h"
#include "cards/table/card_generator.h"
#include "cards/table/slot.h"
#include "cards/table/suggestion_manager.h"
#include "cards/table/table_logic.h"
#include "core/events/table_state.h"
#include "core/session/room_keys.h"

namespace cards {
namespace {

// Steps after the fourth wait for the player's tap.
constexpr int TimedSteps = 4;
constexpr double StepSeconds = 3;
constexpr double WildoSeconds = 4;
// The tips that hold the player's clock while they show.
constexpr std::string_view IntroTip = "intro";
// Each tip has its own name, so that lifting one does not release a hold that the other still
// needs.
constexpr std::string_view WildoTip = "wildo";

void PopUp(const Ref<Node>& step) {
  step->SetActive(true);
  step->SetScale(0);
  step->ScaleTo(1, 0.5);
}

// Gives an empty reference if no card in the history has the name.
Ref<Node> HistoryCardNamed(std::string_view name) {
  for (int number = 0; number < HandSlotCount; ++number) {
    const Ref<Card> card = Slot::CardIn(Slot::OfHistory(number));
    if (card && card->GetNode()->Name() == name) return card->GetNode();
  }
  return {};
}

}  // namespace

REGISTER_COMPONENT(GameTutorial);

void GameTutorial::Declare(Declaration& declare) {
  declare.Field("GoToNextStepBtn", GoToNextStepBtn);
  declare.Field("WildoStep", WildoStep);
  declare.Field("RobberStep", RobberStep);
  declare.Field("RobberCard", RobberCard);
  declare.Field("IntroSteps", IntroSteps);
  declare.Operation("ShowNextStep", this, &GameTutorial::ShowNextStep);
}

void GameTutorial::Start() {
  table_ = TableLogic::Current();
  const int gamesPlayed = Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(1));
  if (gamesPlayed == 0) {
    EventManager::StartListening(eventNames::WildoDrawn, {this, &GameTutorial::WildoDrawn});
    Run(ShowIntro());
  } else if (gamesPlayed == 1) {
    EventManager::StartListening(eventNames::RobberDrawn, {this, &GameTutorial::RobberDrawn});
    // No intro is shown in the second game, so the event that ShowNextStep raises at the intro's
    // end is raised at once.
    EventManager::TriggerEvent(eventNames::FinishedHidingOpennigPopup);
  }
  // A lesson that is still open would cover the round's end.
  EventManager::StartListening(eventNames::GameEnded, {this, [this] { GetNode()->SetActive(false); }});
}

Routine GameTutorial::ShowIntro() {
  GoToNextStepBtn->SetActive(true);
  CoverBoard(IntroTip, true);
  for (int step = 0; step < TimedSteps; ++step) {
    // The first step shows at once and the next three follow 3, 6 and 9 seconds after it. The
    // button can call ShowNextStep in between.
    if (step > 0) co_await Seconds(StepSeconds);
    ShowNextStep();
  }
}

void GameTutorial::ShowNextStep() {
  // StepIndex is the step to show next, so the one now open stands just before it.
  if (StepIndex > 0) IntroSteps[StepIndex - 1]->SetActive(false);
  if (StepIndex < IntroSteps.size()) return PopUp(IntroSteps[StepIndex++]);
  // Reached by the call after the last step: the table may go on, and the clock is released.
  EventManager::TriggerEvent(eventNames::FinishedHidingOpennigPopup);
  GoToNextStepBtn->SetActive(false);
  CoverBoard(IntroTip, false);
}

void GameTutorial::CoverBoard(std::string_view tip, bool isCovered) const {
  if (table_) table_->CoverBoard(tip, isCovered);
}

void GameTutorial::WildoDrawn() {
  // An opponent's Wildo gives no lesson.
  if (!TableState::Current().IsPlayerTurn) return;
  CoverBoard(WildoTip, true);
  PopUp(WildoStep);
  // The tip closes when the player drops a card or when the time is up, whichever comes first.
  EventManager::StartListening(eventNames::FinishedDragging,
                               {this, [this](const EventPayload&) { HideWildoRobber(); }});
  // A timer left from an earlier lesson would close this tip too soon.
  lesson_.Stop();
  lesson_ = After(WildoSeconds, [this] { HideWildoRobber(); });
}

void GameTutorial::RobberDrawn() {
  if (!TableState::Current().IsPlayerTurn) return;
  // Clears what an earlier lesson left behind, its routine and its listeners included, before new
  // ones are set.
  HideWildoRobber();
  // From the start, so that a quick player does not leave the lesson open.
  EventManager::StartListening(eventNames::FinishedDragging, {this, &GameTutorial::PlayerChoseCard});
  lesson_ = Run(ShowRobberStep());
}

Routine GameTutorial::ShowRobberStep() {
  const Ref<SuggestionManager> suggestionManager = Find<SuggestionManager>("Suggestion");
  suggestionManager->SuggestionMark->GetNode()->SetActive(false);
  RobberTarget = {};
  // The lesson needs the card that the suggestion names for the Robber, and the suggestion may
  // come later than the draw. One without such a card ends the lesson before anything is shown.
  co_await Until(
      [suggestionManager] { return !suggestionManager || suggestionManager->CurrentSuggestion(); });
  if (!suggestionManager || !suggestionManager->CurrentSuggestion()->robberValue) co_return;

  RobberTarget = *suggestionManager->CurrentSuggestion()->robberValue;
  // Removes the card of an earlier lesson, so that the step shows a single one.
  RobberCard->DestroyChildren();
  const Ref<Node> card = CardGenerator::GenerateCard(RobberTarget);
  card->SetParent(RobberCard, Keep::Local);
  card->SetScale(0.51);
  card->SetPosition({});
  co_await Seconds(0.5);

  PopUp(RobberStep);
  // Clicks matter only once the step is visible, hence the late start.
  EventManager::StartListening(eventNames::CardClicked, {this, &GameTutorial::CardClicked});
}

void GameTutorial::PlayerChoseCard(const EventPayload& payload) {
  // Only a Robber dropped while its step is open leads on to the arrow. Any other drop, or one
  // made before the step appeared, ends the lesson and stops ShowRobberStep.
  if (ParseInt(payload.at(0)) == CardValue::Robber && RobberStep->IsActive()) {
    lesson_ = Run(PointAtTarget());
  } else {
    HideWildoRobber();
  }
}

Routine GameTutorial::PointAtTarget() {
  const Ref<Image> arrow = Find<Image>("PickCardArrow");
  const Ref<Node> holder = arrow->GetNode()->Parent();
  arrow->SetSprite(Resources().LoadSprite("Game/Tutorial/Arrow"));
  arrow->SetNativeSize();
  arrow->SetAlpha(1);
  // The arrow is already opaque, so its holder is moved away until the target has been looked up
  // after the wait.
  holder->SetWorldPosition({3000, 3000});
  co_await Seconds(1.25);

  const Ref<Node> card =
      HistoryCardNamed(CardGenerator::GenerateCardName(RobberTarget.value, RobberTarget.shape));
  if (!card) co_return;
  // Offset to the side by the arrow's width less 20: an arrow 120 wide stands 100 from the card's
  // position.
  holder->SetWorldPosition(card->WorldPosition() + Vec2(arrow->GetNode()->Size().x - 20, 30));
  holder->SetParent(Find("TopLayer"));
}

void GameTutorial::CardClicked(const EventPayload& data) {
  // Clicks on cards outside the history leave the lesson open.
  if (!HistoryCardNamed(data.at(0))) return;
  Find<Image>("PickCardArrow")->FadeTo(0, 0.5);
  HideWildoRobber();
}

// Also called when no lesson is open, as at the start of RobberDrawn. The table ignores the
// lifting of a tip that is not up, so its clock is not disturbed.
void GameTutorial::HideWildoRobber() {
  lesson_.Stop();
  EventManager::StopListening(eventNames::FinishedDragging, this);
  EventManager::StopListening(eventNames::CardClicked, this);
  CoverBoard(WildoTip, false);
  WildoStep->SetActive(false);
  RobberStep->SetActive(false);
}

}  // namespace cards
