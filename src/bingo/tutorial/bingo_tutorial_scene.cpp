/*
 * Passes the answers from the balls and the boost to the exercise in play, and moves on from the
 * first exercise to the second. FirstExercise doubles as the switch: while it is set, answers go
 * there, and once NextExercise has cleared it they go to the second.
 */
#include "bingo/tutorial/bingo_tutorial_scene.h"

#include "bingo/tutorial/bingo_tutorial_scene_first_exercise.h"
#include "bingo/tutorial/bingo_tutorial_scene_second_exercise.h"
#include "core/assets/assets_manager.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/tutorial_analytics.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_events.h"
#include "core/sound/sound_manager.h"
#include "platform/sdk/attribution.h"

namespace bingo {
namespace {

constexpr auto RealUserEvent = "real_user";

// Once an installation has shown a right answer, someone real is playing.
void TellOfRealUser() {
  // The preference is written after both services have been told, so later right answers on the
  // same installation stop here. Development builds send nothing and leave it unset.
  if (VersionManager::IsDevelopmentBuild() || Preferences::Has(PlayerPrefsNames::IsSentRealUserEvent)) return;
  const Json who = Json::Object({{"UserId", PlayerStats::Id()}});
  RunState<Attribution>().TrackEvent(RealUserEvent, who);
  FacebookEvents::LogCustomEventEvent(RealUserEvent, who);
  Preferences::SetInt(PlayerPrefsNames::IsSentRealUserEvent, 1);
}

}  // namespace

REGISTER_COMPONENT(BingoTutorialScene);

void BingoTutorialScene::Declare(Declaration& declare) {
  declare.Field("FirstExercise", FirstExercise);
  declare.Field("SecondExercise", SecondExercise);
  declare.Field("OpponentAvatar", OpponentAvatar);
  declare.Field("PlayerAvatar", PlayerAvatar);
  declare.Field("PlayerName", PlayerName);
  declare.Operation("NextExercise", this, &BingoTutorialScene::NextExercise);
}

void BingoTutorialScene::Start() {
  ErrorManager::ClientLog("Bingo Tutorial Start Exercise", std::to_string(ExerciseIndex + 1));
  FirstExercise->GetNode()->SetActive(true);
  PlayerAvatar->SetSprite(PlayerStats::Avatar());
  PlayerAvatar->SetEnabled(true);
  PlayerName->SetText(PlayerStats::Name());
  OpponentAvatar->SetSprite(
      AssetsManager::GetAssetBundle(AssetsNames::manavatarinitial).LoadSprite("manavatar (3)"));
  OpponentAvatar->SetEnabled(true);
  SoundManager::PlayBackgroundMusic("backgroundmusic");
  TutorialAnalytics::Start();
}

void BingoTutorialScene::CorrectAnswer(std::string ballName) {
  if (FirstExercise) {
    FirstExercise->CorrectAnswer(ballName);
    TellOfRealUser();
    return;
  }
  SecondExercise->Run(SecondExercise->CorrectAnswer(std::move(ballName)));
}

void BingoTutorialScene::WrongAnswer(Ref<Node> ball, bool isGoToBoost, Ref<Node> wrongAnswerSquare) {
  if (FirstExercise) {
    // The first exercise has a WrongAnswerSquare of its own, so the square passed in is not handed
    // on.
    FirstExercise->Run(FirstExercise->WrongAnswer(ball, isGoToBoost));
    return;
  }
  SecondExercise->Run(SecondExercise->WrongAnswer(ball, isGoToBoost, wrongAnswerSquare));
}

// Runs twice at the end of the first exercise. With five steps, the call at StepIndex 4 goes to
// NextStep, which raises it to 5 and calls back here; 5 + 1 no longer equals 5, so the exercise is
// destroyed. Later calls find FirstExercise empty and return.
void BingoTutorialScene::NextExercise() {
  if (!FirstExercise) return;
  // The completed panel is the exercise's last step, and is counted as one.
  if (FirstExercise->StepIndex + 1 == std::ssize(FirstExercise->Steps)) return FirstExercise->NextStep();
  FirstExercise->GetNode()->Destroy();
  FirstExercise = {};
  ++ExerciseIndex;
  SecondExercise->GetNode()->SetActive(true);
  ErrorManager::ClientLog("Bingo Tutorial Start Exercise", std::to_string(ExerciseIndex + 1));
}

}  // namespace bingo
