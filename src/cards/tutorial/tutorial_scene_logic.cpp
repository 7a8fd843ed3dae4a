/*
 * Leads the player through four missions, the last of which it hands to TutorialFinalExercise.
 * Start resumes at the saved step, a mission is dealt and opened for dragging, and the dropped
 * card comes back as CorrectAnswer or WrongAnswer. A correct one plays the hand's animation, whose
 * end raises `CurrentStep` and brings on the next mission. Because `CurrentStep` can change while
 * a coroutine waits, the longer ones work from a copy taken at their start. The scene is left
 * through PlayGame or BackToLobby.
 */
#include "cards/tutorial/tutorial_scene_logic.h"

#include "cards/table/card.h"
#include "cards/table/card_generator.h"
#include "cards/table/horizontal_scroll_snap.h"
#include "cards/table/wildo.h"
#include "cards/tutorial/hand_pointer_helper.h"
#include "cards/tutorial/tutorial_final_exercise.h"
#include "core/assets/assets_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/attribution_events.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_events.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int FinalMission = 4;
constexpr int WildoMission = 2;
constexpr Vec2 ShownPlace{0, 0};
constexpr double CardPause = 0.25;
// The picker's page of the value 6: its pages begin at the value 2.
constexpr int SixPage = 4;
constexpr auto Six = "6";
constexpr auto WrongAnswerText = "TRY AGAIN\nTHERE IS\nA BETTER MOVE";
constexpr auto HostWildoText =
    "THE <color=#0068FFFF>WILDO</color>\nCAN CHANGE INTO\n<color=#0068FFFF>ANY CARD</color>";

std::string MissionTitle(int mission) { return fmt::format("MISSION #{}", mission); }

// Once an installation, at the first correct answer.
void ReportRealUser() {
  // The flag is written after both reports and checked before them, so later correct answers send
  // nothing. Development builds do not report at all.
  if (Build().isDevelopment || Preferences::Has(PlayerPrefsNames::IsSentRealUserEvent)) return;
  TrackPlayerEvent("real_user");
  FacebookEvents::LogCustomEventEvent("real_user", PlayerEventValues());
  Preferences::SetInt(PlayerPrefsNames::IsSentRealUserEvent, 1);
}

}  // namespace

REGISTER_COMPONENT(TutorialSceneLogic);

void TutorialSceneLogic::Declare(Declaration& declare) {
  declare.Field("Host", Host);
  declare.Field("HostBaloon", HostBaloon);
  declare.Field("HostImage", HostImage);
  declare.Field("HostBaloonText", HostBaloonText);
  declare.Field("HandPointer", HandPointer);
  declare.Field("CardsBackAnimation", CardsBackAnimation);
  declare.Field("PlayerAvatar", PlayerAvatar);
  declare.Field("OpponentAvatar", OpponentAvatar);
  declare.Field("PlayerName", PlayerName);
  declare.Field("PlayerLevel", PlayerLevel);
  declare.Field("PlayerTimer", PlayerTimer);
  declare.Field("RoundNumberTitle", RoundNumberTitle);
  declare.Field("BoardText", BoardText);
  declare.Field("WildoContainer", WildoContainer);
  declare.Field("FinalExercise", FinalExercise);
  declare.Field("BackToLobbyScript", BackToLobbyScript);
  declare.Field("Exercises", Exercises);
  declare.Field("HandAnimationsBackgrounds", HandAnimationsBackgrounds);
  declare.Field("Explanations", Explanations);
  declare.Field("PlayerTurnIndicator", PlayerTurnIndicator);
  declare.Field("Board", Board);
  declare.Operation("ShowExercise", this, &TutorialSceneLogic::ShowExercise);
  declare.Operation("StartExercise", this, &TutorialSceneLogic::StartExercise);
  declare.Operation("PlayGame", this, &TutorialSceneLogic::PlayGame);
  declare.Operation("BackToLobby", this, &TutorialSceneLogic::BackToLobby);
}

void TutorialSceneLogic::Start() {
  // When the loader goes to another scene, nothing below may run, or a mission would be shown and
  // reported for a scene being left.
  if (SceneLoader::DivertToFirstScene()) return;
  SoundManager::PlayBackgroundMusic("backgroundmusic");
  SoundManager::InitHandsAnimations();
  FillTexts();
  CardGenerator::Init({CardValue::Wildo, CardValue::Robber});
  ShowPlayers();
  // Coming here counts as having been through the lobby's tutorial.
  if (PlayerStats::Current().LobbyTutorialStep <= 3) HttpRequestHelper::TutorialLobbyStepEvent(4);
  Resume();
}

// Each list is read at the mission's number less one, so a new mission needs an entry in each. The
// praise after mission 3, for example, is entry 2, "STRAIGHT IS BETTER THAN A FLUSH".
void TutorialSceneLogic::FillTexts() {
  BoardTexts = {"Complete the Best Hand", "Complete the Best Hand", "Complete the Best Hand",
                "Complete the Best Hand", ""};
  WrongAnswerTexts.assign(7, WrongAnswerText);
  CorrectAnswerTexts = {"STRAIGHT FLUSH IS A VERY STRONG HAND", "GREAT JOB!",
                        "STRAIGHT IS BETTER THAN A FLUSH", "GREAT JOB!", "GREAT JOB!"};
}

void TutorialSceneLogic::ShowPlayers() {
  const PlayerStats& player = PlayerStats::Current();
  PlayerName->SetText(PlayerStats::Name());
  PlayerLevel->SetText(std::to_string(player.Level));
  PlayerAvatar->SetSprite(PlayerStats::Avatar());
  // Without the avatar bundle the opponent's image is left as the scene has it.
  if (const Bundle avatars = AssetsManager::GetAssetBundle(AssetsNames::manavatarinitial)) {
    OpponentAvatar->SetSprite(avatars.LoadSprite("manavatar (3)"));
    OpponentAvatar->SetEnabled(true);
  }
}

// Missions that the server has heard of are over; the final exercise always begins afresh.
void TutorialSceneLogic::Resume() {
  // A saved 3 destroys missions 1 and 2 and starts at 3. A saved 6, reached inside the final
  // exercise, is cut to 4 both here and in the player's stats. With 0, `CurrentStep` keeps its
  // initial value.
  int step = PlayerStats::Current().SceneTutorialStep;
  if (step > 0) {
    if (step > FinalMission) {
      PlayerStats::Current().SceneTutorialStep = FinalMission;
      step = FinalMission;
    }
    CurrentStep = step;
    for (int mission = 1; mission < step; ++mission) Exercise(mission)->Destroy();
  }

  if (CurrentStep == FinalMission) {
    RoundNumberTitle->SetText(MissionTitle(FinalMission));
    // Missions are brought into view by moving them, not by activating them.
    Exercise(FinalMission)->SetWorldPosition(ShownPlace);
    ShowFinalExercise();
  } else if (CurrentStep == 1) {
    // The first mission opens on its explanations and is not dealt from here.
    Explanations->SetActive(true);
  } else {
    Run(ShowExerciseEnumerator());
  }
}

void TutorialSceneLogic::ShowExercise() { Run(ShowExerciseEnumerator()); }

// Looks below the current mission, so once WaitAndShowNextStep has raised `CurrentStep` the same
// path leads into the next one. A missing node stops the caller with an error naming path and
// mission, instead of a null reference further on.
Ref<Node> TutorialSceneLogic::InExercise(std::string_view path) const {
  const Ref<Node> found = Exercise(CurrentStep)->Child(path);
  if (!found) throw std::runtime_error(fmt::format("No {} in mission {}", path, CurrentStep));
  return found;
}

Routine TutorialSceneLogic::ShowExerciseEnumerator() {
  const int mission = CurrentStep;
  PlayerTurnIndicator->OpacityTo(1, 0.5);
  Board->ScaleTo(1, 0.5);
  ErrorManager::ClientLog(fmt::format("Show Exercise, step: {}", mission), "");
  // Runs beside the dealing. The cards are out after 0.5 + 0.25 + 1.25 + 0.25 = 2.25 seconds, and
  // the host speaks after 3, when the Wildo is already in view.
  if (mission == WildoMission) Run(ShowHostWildo());

  RoundNumberTitle->SetText(MissionTitle(mission));
  MyLogger::VexelCustomEvent(fmt::format("Tutorial Mission {}", mission));
  HttpRequestHelper::TutorialSceneStepEvent(mission);
  Exercise(mission)->SetWorldPosition(ShownPlace);

  for (const char* card : {"PlayerBox/PlayerCard1", "PlayerBox/PlayerCard2"}) {
    co_await Seconds(CardPause);
    InExercise(card)->ScaleTo(1, 0.5);
  }
  co_await Seconds(CardPause);
  // Awaited, so that the bank stays blocked until its cards are open.
  co_await RevealBankCards(InExercise("Bank"));

  if (mission == WildoMission) {
    const Ref<Node> wildo = InExercise("Bank/BankCard3");
    const Ref<Node> sparkle = Resources().LoadTemplate("Prefabs/Game/WildoCardAnimation").Create(wildo);
    sparkle->SetPosition({});
  }
  StartExercise();
}

Routine RevealBankCards(Ref<Node> bank) {
  SoundManager::PlayGameSound(GameSounds::Drawing);
  // The bank must hold BankCard1 to BankCard5, each with a Card.
  for (int number = 1; number <= 5; ++number) {
    const Ref<Card> card = bank->Child<Card>(fmt::format("BankCard{}", number));
    card->Play("FlipCard");
    co_await Seconds(CardPause);
    // Played after the pause, so that the sound does not give the Wildo away before its card has
    // begun to turn.
    if (card->value == CardValue::Wildo) SoundManager::PlayGameSound(GameSounds::DrawWildo);
  }
  co_await Seconds(CardPause);
}

void TutorialSceneLogic::StartExercise() { Run(StartExerciseEnumerator()); }

Routine TutorialSceneLogic::StartExerciseEnumerator() {
  const int mission = CurrentStep;
  Run(BounceBoard(BoardTexts.at(mission - 1)));
  PlayerTimer->SetEnabled(true);
  // The final exercise has no such nodes, and InExercise would throw for it.
  if (mission < FinalMission) {
    // From here the cards can be dragged, well before the hand points; CorrectAnswer puts the
    // block back.
    InExercise("Bank/DontClick")->Get<Image>()->SetEnabled(false);
    InExercise("Bank/PlayerTurnIndicator")->OpacityTo(1, 0.5);
  }
  co_await Seconds(1);

  if (mission < FinalMission) {
    HandPointer->From = InExercise("Bank/CorrectLocation");
    HandPointer->To = InExercise("PlayerBox/PlayerSlot");
  }
  // Missions 1 and 2 get the pointing hand after 1 second, mission 3 only after 11, so that the
  // player can try alone first.
  if (mission >= 3) co_await Seconds(10);
  // A quick player has reached the final exercise by now, which points by itself.
  if (CurrentStep == FinalMission) co_return;
  HandPointer->IsPlayHandAnimation = true;
  HandPointer->HandPointerAnimation(2);
}

Routine TutorialSceneLogic::BounceBoard(std::string text) {
  const Ref<Node> board = BoardText->GetNode()->Parent();
  board->SetScale(0);
  BoardText->SetText(text);
  co_await board->ScaleTo(1.1, 0.75);
  co_await board->ScaleTo(1, 0.25);
}

Routine TutorialSceneLogic::ReplaceBoardText(std::string text) {
  co_await BoardText->GetNode()->Parent()->ScaleTo(0, 0.75);
  co_await BounceBoard(text);
}

// Mission 2 comes through here twice. The first time the Wildo has just been placed and the picker
// opens; the second time WildoPicked calls with the right value chosen, and the hand is played.
void TutorialSceneLogic::CorrectAnswer() {
  const int mission = CurrentStep;
  ErrorManager::ClientLog(fmt::format("CorrectAnswer, step: {}", mission), "");
  ReportRealUser();
  if (mission < FinalMission) {
    InExercise("Bank/PlayerTurnIndicator")->OpacityTo(0, 0.5);
    InExercise("Bank")->Get<Image>()->FadeTo(1, 0.5);
    const Ref<Node> blocker = InExercise("Bank/DontClick");
    // In front of the bank's cards, so that it catches the pointer before they do.
    blocker->BringToFront();
    blocker->Get<Image>()->SetEnabled(true);
  }
  // Cleared before hiding, or a pointing loop that is between two passes would show the hand
  // again.
  HandPointer->IsPlayHandAnimation = false;
  HandPointer->HideSuggestion();

  // Leaves before the timer is stopped, so it stays on while the player chooses.
  if (mission == WildoMission && !IsWildoPickedAlready) return OpenWildoPicker();
  if (mission == FinalMission) return FinalExercise->CorrectAnswer();

  WrongAnswersCount = 0;
  PlayerTimer->SetEnabled(false);
  HandAnimationsBackgrounds.at(mission - 1)->SetActive(true);
  PlayHandAnimation();
}

// The Wildo lies in the hand now; the picker opens on the value that the mission asks for.
void TutorialSceneLogic::OpenWildoPicker() {
  EventManager::StartListening(eventNames::WildoPicked, {this, &TutorialSceneLogic::WildoPicked});
  WildoContainer->SetActive(true);
  // The drag has moved the card into PlayerSlot under its bank name. RecreateWildoCard gives the
  // fresh Wildo that name so that this lookup also works on the next try.
  WildoContainer->Get<Wildo>()->selectedWildo = InExercise("PlayerBox/PlayerSlot/BankCard3");
  Run(SetStartingCard(SixPage));
}

Routine TutorialSceneLogic::SetStartingCard(int startCard) {
  // The picker became active only in this frame, so its page is set at the frame's end.
  co_await EndOfFrame();
  Find<HorizontalScrollSnap>("HorizontalScrollSnap")->ResetCards(startCard);
}

// Both ways lead to WaitAndShowNextStep: the bundle's animation through its callback, the still
// picture at the end of its own routine.
void TutorialSceneLogic::PlayHandAnimation() {
  const Ref<SpritesAnimator> animator = InExercise("PlayerBox/HandAnimation")->Get<SpritesAnimator>();
  if (AssetsManager::IsBundleReady(ToLower(animator->AssetBundleName))) {
    animator->GetNode()->SetActive(true);
    animator->StartBundleAnimation({this, &TutorialSceneLogic::GoToNextStep});
  } else {
    Run(ShowStillHand(animator));
  }
  SoundManager::PlayHandAnimation(animator->FileName);
}

Routine TutorialSceneLogic::ShowStillHand(Ref<SpritesAnimator> animator) {
  const Ref<Node> node = animator->GetNode();
  const Ref<Image> image = node->Get<Image>();
  image->SetSprite(Resources().LoadSprite("Game/HandAnimationImages/" + ToLower(animator->FileName)));
  image->SetNativeSize();
  image->SetEnabled(true);
  node->SetActive(true);
  node->SetScale(0);
  co_await node->ScaleTo(1, 0.5);
  co_await Seconds(2);
  co_await node->ScaleTo(0, 0.5);
  Run(WaitAndShowNextStep());
}

void TutorialSceneLogic::GoToNextStep(Ref<SpritesAnimator>) { Run(WaitAndShowNextStep()); }

void TutorialSceneLogic::WildoPicked(const EventPayload& payload) {
  EventManager::StopListening(eventNames::WildoPicked, this);
  // Only the value counts; a 6 of any shape is accepted.
  if (payload.at(0) == Six) {
    // Must be set before the call, or CorrectAnswer would open the picker again.
    IsWildoPickedAlready = true;
    CorrectAnswer();
  } else {
    Run(RecreateWildoCard(payload));
  }
}

// The wrong card flies back to the bank and vanishes, and a fresh Wildo waits there.
Routine TutorialSceneLogic::RecreateWildoCard(EventPayload payload) {
  // Also unblocks the bank, which CorrectAnswer had closed when the Wildo was placed.
  WrongAnswer();
  const Ref<Node> backup = Find("WildoC_Backup");
  // The backup itself is kept and only cloned, so there can be any number of wrong picks.
  const Ref<Node> wildo = backup->Clone(backup->Parent());
  wildo->SetName("BankCard3");
  wildo->SetPosition({});
  co_await Seconds(2);

  // After the pick the card is looked up by the name of its new value and shape, no longer as
  // BankCard3.
  const std::string name =
      CardGenerator::GenerateCardName(ParseInt(payload.at(0)), static_cast<Shape>(ParseInt(payload.at(1))));
  const Ref<Node> picked = InExercise("PlayerBox/PlayerSlot")->Child(name);
  if (!picked) co_return ErrorManager::ClientError("RecreateWildoCard found no card", name);
  picked->SetParent(backup->Parent(), Keep::World);
  co_await EndOfFrame();
  picked->MoveTo({}, 0.75);
  // A little longer than the 0.75 second flight, so the card has arrived before it is destroyed.
  co_await Seconds(1);
  picked->Destroy();
  wildo->SetScale(1);
}

void TutorialSceneLogic::WrongAnswer() {
  const int mission = CurrentStep;
  ErrorManager::ClientLog(fmt::format("WrongAnswer, step: {}", mission), "");
  ++WrongAnswersCount;
  Run(BaloonAnimation());
  if (mission < FinalMission) {
    InExercise("Bank/DontClick")->Get<Image>()->SetEnabled(false);
  } else {
    FinalExercise->WrongAnswer();
  }
}

// Leaves the balloon at scale zero for the caller to fill and open. A caller that wants the host
// to grow in from nothing sets its scale to zero first; otherwise a host already there only gives
// a small bounce.
void TutorialSceneLogic::BringHostIn() {
  HostImage->SetAlpha(1);
  Sequence(this).Then(Host->ScaleTo(1.1, 0.5)).Then(Host->ScaleTo(1, 0.25));
  HostBaloon->SetScale(0);
}

Routine TutorialSceneLogic::BaloonAnimation() {
  // Set now and not just before pointing: a correct answer during the 3.8 seconds of the balloon
  // clears it again, and the call at the end then only hides the hand.
  HandPointer->IsPlayHandAnimation = true;
  BringHostIn();
  co_await Seconds(0.3);
  HostBaloonText->SetText(WrongAnswerTexts.at(CurrentStep - 1));
  HostBaloon->ScaleTo(1, 0.5);
  co_await Seconds(3);
  co_await HostBaloon->ScaleTo(0, 0.5);
  HostImage->FadeTo(0, 0.25);
  HandPointer->HandPointerAnimation(1);
}

Routine TutorialSceneLogic::ShowHostWildo() {
  co_await Seconds(3);
  HostBaloonText->SetText(HostWildoText);
  Host->SetScale(0);
  BringHostIn();
  co_await Seconds(0.3);
  HostBaloon->ScaleTo(1, 0.5);
}

Routine TutorialSceneLogic::WaitAndShowNextStep() {
  // Raised before anything is waited for. After mission 1 `mission` is 2, so the praise is entry 0
  // and the finished exercise is number 1.
  const int mission = ++CurrentStep;
  co_await NextFrame();
  Run(ReplaceBoardText("YOU GOT IT!"));
  co_await Seconds(1.5);

  Host->SetScale(0);
  BringHostIn();
  co_await Seconds(0.3);
  HostBaloonText->SetText(CorrectAnswerTexts.at(mission - 2));
  HostBaloon->ScaleTo(1, 0.5);
  co_await Seconds(2);

  // Plays while the missions change places: the old one is hidden after a second, and the new one
  // moved in at the end of that frame.
  CardsBackAnimation->SetActive(true);
  co_await Seconds(1);
  const Ref<Node> finished = Exercise(mission - 1);
  finished->SetActive(false);
  co_await EndOfFrame();
  Exercise(mission)->SetWorldPosition(ShownPlace);
  HostBaloonText->SetText("");
  HostBaloon->SetScale(0);
  Host->SetScale(0);
  RoundNumberTitle->SetText(MissionTitle(mission));
  BoardText->SetText("");
  co_await Seconds(3);

  // Hidden 3 seconds ago, so destroying it now changes nothing on the screen.
  finished->Destroy();
  CardsBackAnimation->SetActive(false);
  if (mission == FinalMission) {
    ShowFinalExercise();
  } else {
    Run(ShowExerciseEnumerator());
  }
}

// The table of the final exercise has turn indicators of its own.
void TutorialSceneLogic::ShowFinalExercise() {
  PlayerTurnIndicator->SetOpacity(0);
  FinalExercise->Show();
}

void TutorialSceneLogic::PlayGame() {
  ErrorManager::ClientLog("Finished Tutorial - Starting tutorial game", "");
  if (!Build().isDevelopment) {
    FacebookEvents::LogCompletedTutorialEvent();
    TrackPlayerEvent("af_tutorial_completion");
  }
  // Written before the Transition scene loads, so that they are in place for whatever reads them
  // there.
  Preferences::SetInt(PlayerPrefsNames::RoomNumber, 1);
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  Preferences::SetInt(PlayerPrefsNames::BetMultiplier, 1);
  TableState::Current().PlayerLevelWhenEnteredTheRoom = std::to_string(PlayerStats::Current().Level);
  Stage::Load(Scenes::Transition);
}

void TutorialSceneLogic::BackToLobby(const std::string& popup) { Run(WaitAndGoToLobby(popup)); }

Routine TutorialSceneLogic::WaitAndGoToLobby(std::string popup) {
  co_await Seconds(0.5);
  // A name that matches nothing is passed over, and the way to the lobby goes on. It takes 0.5 +
  // 2.5 = 3 seconds in either case.
  if (const Ref<Node> node = Find(popup)) node->Destroy();
  co_await Seconds(2.5);
  BackToLobbyScript->GoBackToLobby({});
}

}  // namespace cards
