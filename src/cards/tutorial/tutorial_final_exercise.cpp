/*
 * Plays a scripted round in which the player and the bot take turns. A correct answer closes a
 * hand, and that runs through EndTurn and GoToNextStep to the bot's move, which opens the player's
 * next turn while bot slots remain. The last hand waits for the robber's steal before it closes,
 * and the round end then runs beside the bot's last move. The script lives in lists that are used
 * up from the front, so their lengths and order must agree. `Step` rises with each closed hand and
 * tells a waiting hint whether it is still wanted.
 */
#include "cards/tutorial/tutorial_final_exercise.h"

#include "cards/roundend/round_end_manager.h"
#include "cards/table/card.h"
#include "cards/table/slot.h"
#include "cards/tutorial/hand_pointer_helper.h"
#include "cards/tutorial/tutorial_drag_handler.h"
#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

// `Step` begins at 4 and rises by one per closed hand, so two closed hands lead to 6.
constexpr int RobberStep = 6;
constexpr int PlayerSlots = 9;
constexpr int OpponentSlots = 9;
constexpr int PlacedOpponentCards = 7;
constexpr double PointerPatience = 10;
constexpr auto FlushBundle = "handanimations/handanimation_flush";

template <class T>
T TakeFirst(std::vector<T>& list) {
  // A list shorter than the script needs stops the exercise with an error, instead of reading the
  // front of an empty vector.
  if (list.empty()) throw std::runtime_error("The final exercise ran out of its script");
  T first = list.front();
  list.erase(list.begin());
  return first;
}

HandScore Scored(HandValues value) { return {.value = value, .shape = Shape::Club}; }

}  // namespace

REGISTER_COMPONENT(TutorialFinalExercise);

void TutorialFinalExercise::Declare(Declaration& declare) {
  declare.Field("Explanations", Explanations);
  declare.Field("DontClick", DontClick);
  declare.Field("PlayerTimer", PlayerTimer);
  declare.Field("OpponentTimer", OpponentTimer);
  declare.Field("PlayerZoneAnimator", PlayerZoneAnimator);
  declare.Field("HandAnimations", HandAnimations);
  declare.Field("HandAnimationsBackgrounds", HandAnimationsBackgrounds);
  declare.Field("CenterSlots", CenterSlots);
  declare.Field("BankCards", BankCards);
  declare.Field("BotCards", BotCards);
  declare.Field("BotSlots", BotSlots);
  declare.Field("EndingPopup", EndingPopup);
  declare.Field("EndingPopupCamera", EndingPopupCamera);
  declare.Field("RobberHelper", RobberHelper);
  declare.Field("StealHighlight", StealHighlight);
  declare.Field("BoardText", BoardText);
  declare.Field("PlayerZoneOverlay", PlayerZoneOverlay);
  declare.Field("OpponentZoneOverlay", OpponentZoneOverlay);
  declare.Field("FromList", FromList);
  declare.Field("ToList", ToList);
  declare.Field("HandPointer", HandPointer);
  declare.Field("TurnIndicatorsObject", TurnIndicatorsObject);
  declare.Field("TempBankBackground", TempBankBackground);
  declare.Field("Board", Board);
}

// The hand results 1, -1, 1 give the player two hands to one, in keeping with `result` 1. The -1
// falls on a flush against a straight, which ranks higher in this game. The first hands are both
// straights, and the entry alone decides between them.
GameEndedEvent TutorialFinalExercise::FixedResult(const std::string& playerId) {
  using enum HandValues;
  GameEndedEvent result;
  result.p1 = playerId;
  result.p2 = "BZK";
  result.p1Hands = {Scored(Straight), Scored(Flush), Scored(Straight)};
  result.p2Hands = {Scored(Straight), Scored(Straight), Scored(Pair)};
  result.result = 1;
  result.handResults = {1, -1, 1};
  return result;
}

void TutorialFinalExercise::Show() {
  MyLogger::VexelCustomEvent(fmt::format("Tutorial Mission {}", Step));
  HttpRequestHelper::TutorialSceneStepEvent(Step);
  // Out of the way during the explanations; StartExerciseEnumerator brings it back.
  Board->ScaleTo(0, 0.5);
  Explanations->SetActive(true);
}

Routine TutorialFinalExercise::ShowPlayerCards() {
  for (int slot = 0; slot < PlayerSlots; ++slot) {
    const Ref<Node> card = Find(fmt::format("Right{}", slot))->FirstChild();
    // Empty slots are passed over without a pause, so the cards appear at an even pace.
    if (!card) continue;
    co_await Seconds(0.25);
    card->ScaleTo(1, 0.5);
  }
  co_await Seconds(0.25);
}

Routine TutorialFinalExercise::ShowOpponentCards() {
  for (int slot = 0; slot < PlacedOpponentCards; ++slot) {
    co_await Seconds(0.15);
    // Unlike the player's side, nothing is skipped here: HistorySlot0 to HistorySlot6 must each
    // hold a card.
    Find(fmt::format("HistorySlot{}", slot))->FirstChild()->ScaleTo(0.5, 0.25);
  }
}

void TutorialFinalExercise::StartExercise() { Run(StartExerciseEnumerator()); }

Routine TutorialFinalExercise::StartExerciseEnumerator() {
  SoundManager::PlayGameSound(GameSounds::Drawing);
  for (const Ref<Node>& slot : CenterSlots) {
    // Needs a filled slot: child 0 is the background and child 1 the card.
    slot->ChildAt(1)->Get<Card>()->Play("FlipCard");
    co_await Seconds(0.25);
  }
  Board->ScaleTo(1, 0.5);
  TurnIndicatorsObject->SetActive(true);
  // Must be set before TurnStarted below, which uses it at once.
  TurnIndicator = TurnIndicatorsObject->Get<Animator>();
  TempBankBackground->Destroy();
  SetHandPointerData();
  TurnStarted();
}

// Uses up one pair for each move of the player, so `ToList` must be at least as long as
// `FromList`. The first pair is taken at the start, and the next ones as moves are answered.
void TutorialFinalExercise::SetHandPointerData() {
  HandPointer->From = TakeFirst(FromList);
  HandPointer->To = TakeFirst(ToList);
}

void TutorialFinalExercise::TurnStarted() {
  PlayerZoneOverlay->SetEnabled(false);
  OpponentZoneOverlay->SetEnabled(true);
  TurnIndicator->SetBool("IsShow", true);
  TurnIndicator->SetBool("IsPlayerTurn", true);
  // Lifts the block that CorrectAnswer put up.
  DontClick->SetActive(false);
  PlayerTimer->SetEnabled(true);
  // Undoes the "IsDone" that EndTurn set for the hand before.
  PlayerZoneAnimator->SetBool("IsDone", false);
  PlayerZoneAnimator->Play("Empty");
  Run(BounceBoard("Complete the Best Hand", 0));
  Run(ShowHandPointer());
}

// At once for the robber; otherwise only for a player who has not found the move in a while.
Routine TutorialFinalExercise::ShowHandPointer() {
  // Remembered so that a hint for a finished move gives up: one begun at step 4 finds 5 after its
  // wait and ends without pointing.
  const int step = Step;
  if (step != RobberStep) co_await Seconds(PointerPatience);
  if (Step != step) co_return;
  HandPointer->IsPlayHandAnimation = true;
  HandPointer->HandPointerAnimation(2);
}

// With a `shrink` above zero the old text shrinks away before it is replaced; with zero it
// vanishes at once. The new text grows a little too large and then settles to its size.
Routine TutorialFinalExercise::BounceBoard(std::string text, double shrink) {
  const Ref<Node> board = BoardText->GetNode()->Parent();
  if (shrink > 0) {
    co_await board->ScaleTo(0, shrink);
  } else {
    board->SetScale(0);
  }
  BoardText->SetText(text);
  co_await board->ScaleTo(1.1, 0.75);
  co_await board->ScaleTo(1, 0.25);
}

void TutorialFinalExercise::WrongAnswer() {
  ErrorManager::ClientLog(fmt::format("WrongAnswer, step: {}", Step), "");
  if (Step == RobberStep) Run(HideThenShowRobberHelper());
}

// The hint gives way to the host's remark.
Routine TutorialFinalExercise::HideThenShowRobberHelper() {
  RobberHelper->OpacityTo(0, 0.1);
  // Outlasts the host's balloon in TutorialSceneLogic, which takes 0.3 + 3 + 0.5 = 3.8 seconds.
  co_await Seconds(4);
  RobberHelper->OpacityTo(1, 0.75);
}

void TutorialFinalExercise::CorrectAnswer() {
  ErrorManager::ClientLog(fmt::format("CorrectAnswer, step: {}", Step), "");
  // Keeps the player from moving again until TurnStarted lifts it.
  DontClick->SetActive(true);
  // HandClosed takes one animation each time. With three to begin with, the first two answers find
  // 3 and 2 and close their hands; the third finds 1 and must wait for the steal.
  if (HandAnimations.size() >= 2) {
    HandClosed();
  } else {
    StartRobberPhase();
  }
  if (!FromList.empty()) SetHandPointerData();
  PlayerTimer->SetEnabled(false);
}

// The robber lies in the last open hand; the table's own steal takes it from here.
void TutorialFinalExercise::StartRobberPhase() {
  TurnIndicator->SetBool("IsShow", false);
  // Both listeners are in place before FinishedDragging is raised, so that an answer given at once
  // is not missed.
  EventManager::StartListening(eventNames::CardClicked, {this, &TutorialFinalExercise::CardClicked});
  EventManager::StartListening(eventNames::RobberPicked, {this, &TutorialFinalExercise::RobberPicked});
  EventManager::TriggerEvent(eventNames::FinishedDragging, {"16", "1", "1", "1"});
  StealHighlight->SetActive(true);
}

// The stolen card flies in front of the player's cards, no longer singled out.
void TutorialFinalExercise::CardClicked(const EventPayload&) {
  StealHighlight->SetActive(false);
  Find("PlayerCardsContainer")->BringToFront();
}

void TutorialFinalExercise::RobberPicked(const EventPayload& payload) {
  // One steal closes one hand. A second pick would ask for an animation that is no longer in the
  // list.
  EventManager::StopListening(eventNames::RobberPicked, this);
  // Kept before HandClosed starts the bot's last move, which may need it in PlayBotCard.
  stolenFrom_ = ParseInt(payload.at(2));
  RobberHelper->OpacityTo(0, 0.75);
  HandClosed();
  HttpRequestHelper::TutorialSceneFinishedEvent({this, &TutorialFinalExercise::CollectBonusCallback});
  Run(CreateRoundEndAnim());
}

// A 500 with an empty body that outlasts its resends comes with neither status nor text: the tutorial is not
// done then either.
void TutorialFinalExercise::CollectBonusCallback(const std::string& status, const std::string& res) {
  if (IsFailedRequest(status, res)) {
    EventManager::TriggerEvent(eventNames::ErrUnknown, {"CollectBonusCallback returned unexpected values",
                                                        "status: " + status, "res: " + res});
    return;
  }
  PlayerStats::Current().SceneTutorialStep = PlayerStats::SceneTutorialDone;
}

void TutorialFinalExercise::HandClosed() {
  // Raised first, so the server hears the step now reached: closing the first hand reports 5.
  HttpRequestHelper::TutorialSceneStepEvent(++Step);
  // The animations and their backgrounds are parallel lists, so one of each is taken together.
  const Ref<SpritesAnimator> animation = TakeFirst(HandAnimations);
  TakeFirst(HandAnimationsBackgrounds)->SetActive(true);
  const Ref<Node> node = animation->GetNode();
  node->SetActive(true);
  // In lower case for the comparison with `FlushBundle`, which is written that way.
  const std::string bundle = ToLower(animation->AssetBundleName);
  if (AssetsManager::IsBundleReady(bundle)) {
    // Only the flush has a second part; the other hands end with their own animation.
    animation->StartBundleAnimation(bundle == FlushBundle
                                        ? SpritesAnimator::Callback{this, &TutorialFinalExercise::ShowFlush}
                                        : SpritesAnimator::Callback{});
  } else {
    // Without the bundle, a still picture stands in for 3 seconds: 0.5 to grow, 2 to stay, 0.5 to
    // shrink.
    const Ref<Image> image = node->Get<Image>();
    image->SetSprite(Resources().LoadSprite("Game/HandAnimationImages/" + ToLower(animation->FileName)));
    image->SetNativeSize();
    image->SetEnabled(true);
    node->SetScale(0);
    Sequence(this).Then(node->ScaleTo(1, 0.5)).Pause(2).Then(node->ScaleTo(0, 0.5));
  }
  SoundManager::PlayHandAnimation(animation->FileName);
  // The turn moves on at once, without waiting for the animation to end.
  EndTurn();
}

void TutorialFinalExercise::ShowFlush(Ref<SpritesAnimator> animator) {
  animator->ChangeAnimation("FlushDiamond", FlushBundle);
  // No callback this time, or the second part would start itself over and over.
  animator->StartBundleAnimation();
}

// The 0.75 seconds in which the old board text shrinks match the wait in GoToNextStep, so the
// praise comes up as the next card is drawn.
void TutorialFinalExercise::EndTurn() {
  Run(GoToNextStep());
  PlayerTimer->SetEnabled(false);
  PlayerZoneAnimator->SetBool("IsDone", true);
  Run(BounceBoard("YOU GOT IT!", 0.75));
}

Routine TutorialFinalExercise::GoToNextStep() {
  co_await Seconds(0.75);
  // Fills the bank slot that the player's card has left, before the bot's turn begins.
  DrawNextCard();
  PlayerZoneOverlay->SetEnabled(true);
  OpponentZoneOverlay->SetEnabled(false);
  Run(MakeBotMove());
}

Routine TutorialFinalExercise::MakeBotMove() {
  TurnIndicator->SetBool("IsShow", true);
  TurnIndicator->SetBool("IsPlayerTurn", false);
  OpponentTimer->SetEnabled(true);
  co_await Seconds(2.5);
  PlayBotCard();
  // As long as the card's flight in PlayBotCard, so the next card is drawn once the bot's has
  // landed.
  co_await Seconds(1);
  OpponentTimer->SetEnabled(false);
  DrawNextCard();
  co_await Seconds(0.5);
  // The last move leaves no slot and so opens no new turn; CreateRoundEndAnim takes over from
  // there.
  if (!BotSlots.empty()) TurnStarted();
}

// A slot that a card already fills was emptied elsewhere by the steal: the card takes the stolen one's place.
void TutorialFinalExercise::PlayBotCard() {
  const Ref<Node> card = TakeFirst(BotCards);
  Ref<Node> slot = TakeFirst(BotSlots);
  if (Slot::CardIn(slot)) {
    // By the last move the seven cards placed at the start and the bot's two earlier ones fill all
    // nine slots, so the steal leaves a single gap for this search to find.
    for (int number = 0; number < OpponentSlots; ++number) {
      const Ref<Node> free = Slot::OfHistory(number);
      if (free && !Slot::CardIn(free)) {
        slot = free;
        break;
      }
    }
    // -1 means that nothing has been stolen yet, and the card then keeps the position it has.
    if (stolenFrom_ >= 0) card->Get<Card>()->actualPosition = stolenFrom_;
  }
  // The bot's cards are no longer the player's to drag.
  if (const auto handler = card->Get<TutorialDragHandler>()) handler->SetEnabled(false);
  card->SetParent(slot, Keep::World);
  card->Child<Image>("Content/Back")->SetEnabled(false);
  card->MoveTo({}, 1);
  // The scale that ShowOpponentCards gives the opponent's other cards.
  card->ScaleTo(0.5, 1);
}

// Into the last bank slot that holds only its background.
void TutorialFinalExercise::DrawNextCard() {
  const Ref<Node> card = TakeFirst(BankCards);
  for (const Ref<Node>& slot : CenterSlots) {
    // Child count 1 means that only the background is there. If no slot is empty, the card stays
    // with its present parent.
    if (slot->ChildCount() == 1) card->SetParent(slot, Keep::Local);
  }
  card->SetPosition({});
  card->SetScale(0);
  // The card's turn plays on its face; the card itself grows into the slot meanwhile.
  card->ScaleTo(1, 0.25);
  card->Get<Card>()->Play("FlipCard");
  // Only the robber's flip is listened for: its hint must wait until the card lies face up.
  if (card->Name() == "RobberC") {
    SoundManager::PlayGameSound(GameSounds::DrawRobber);
    EventManager::StartListening(eventNames::CardFinishedFlipping,
                                 {this, &TutorialFinalExercise::CardFinishedFlipping});
  }
}

void TutorialFinalExercise::CardFinishedFlipping() {
  // Stopped at the first call, so that a later flip does not add a second animation and hint.
  EventManager::StopListening(eventNames::CardFinishedFlipping, this);
  const Ref<Node> robber = Find("RobberC");
  Resources().LoadTemplate("Prefabs/Game/ThiefCardAnimation").Create(robber)->SetPosition({});
  Run(ShowRobberHelper());
}

Routine TutorialFinalExercise::ShowRobberHelper() {
  co_await Seconds(0.5);
  RobberHelper->OpacityTo(1, 0.75);
}

// Leaves the bot time for its last move. That takes 0.75 + 2.5 + 1 + 0.5 = 4.75 seconds from the
// steal, and the round end opens after 1 + 6 = 7.
Routine TutorialFinalExercise::CreateRoundEndAnim() {
  co_await Seconds(1);
  TurnIndicator->SetBool("IsShow", false);
  co_await Seconds(6);

  PlayerZoneOverlay->SetEnabled(false);
  OpponentZoneOverlay->SetEnabled(false);
  // The opponent's hands open out where the mission's title and board stand.
  Board->ScaleTo(0, 0.25);
  if (const Ref<Node> title = Find("RoundNumberTitle")) title->ScaleTo(0, 0.25);
  const Ref<Node> roundEnd =
      Resources().LoadTemplate("Prefabs/RoundEnd/RoundEndAnimations").Create(Find("AdditionalObjects"));
  roundEnd->SetName("RoundEndAnimations");
  roundEnd->SetPosition({});
  // Listening starts before RoundEnded is called, since the ending popup depends on this event.
  EventManager::StartListening(eventNames::RoundEndAnimationEnded,
                               {this, &TutorialFinalExercise::RoundEndAnimationEnded});
  // Without a room the sequence shows none of its popups, and raises RoundEndAnimationEnded in their stead.
  roundEnd->Get<RoundEndManager>()->RoundEnded(FixedResult(PlayerStats::Id()), true, false, true, {},
                                               Color{0, 0, 0, 0});
}

void TutorialFinalExercise::RoundEndAnimationEnded() {
  EventManager::StopListening(eventNames::RoundEndAnimationEnded, this);
  // The popup has the host cheering in it, so the one beside the table steps away.
  if (const Ref<Node> host = Find("Host")) host->ScaleTo(0, 0.25);
  EndingPopup->SetActive(true);
  EndingPopupCamera->SetActive(true);
}

}  // namespace cards
