/*
 * Checks that the sound manager has a clip for each effect, clicks on taps, loops and fades the
 * music, and remembers muting. The tests play through the static methods of SoundManager and look
 * at its shared audio players.
 */
#include "core/sound/sound_manager.h"

#include "platform/ui/input.h"
#include "support/bare_core.h"

namespace core {
namespace {

class Sound : public support::BareCoreTest {
 protected:
  Sound() { StartService(); }

  void StartService() {
    const Ref<Node> node = Node::Create("SoundManager");
    // The five players must be on the node before the manager is added: click, lobby, game,
    // secondary and background.
    for (int i = 0; i < 5; ++i) node->Add<AudioPlayer>();
    node->Add<SoundManager>();
    Pass(0.05);
  }

  // Walks from 0 to the given last value, so the enum must have no gaps, and a value added after
  // the last one isn't covered until the caller names it.
  template <class Enum>
  static void ExpectAllPlay(Enum last, void (*play)(Enum), const Ref<AudioPlayer>& player) {
    for (int value = 0; value <= static_cast<int>(last); ++value) {
      const auto sound = static_cast<Enum>(value);
      play(sound);
      EXPECT_TRUE(player->IsPlaying() && player->Clip().Seconds() > 0) << NameOf(sound);
    }
  }

  const SoundManager::Statics& players = SoundManager::Shared();
};

TEST_F(Sound, EveryEffectHasAClip) {
  ExpectAllPlay(LobbySounds::GiftPop, SoundManager::PlayLobbySound, players.SoundPlayer);
  ExpectAllPlay(GameSounds::GameLose, SoundManager::PlayGameSound, players.GameSoundPlayer);
  ExpectAllPlay(GameSounds::GameLose, SoundManager::PlayRoundEndSound, players.GameSoundPlayer);
  ExpectAllPlay(BingoGameSounds::CardPrize, SoundManager::PlayBingoGameSound, players.GameSoundPlayer);
  ExpectAllPlay(TimerSounds::FiveSec, SoundManager::PlayTimerSound, players.SeconderySoundPlayer);
  ExpectAllPlay(GeneralSounds::ChipsEarn, SoundManager::PlayGeneralSound, players.SeconderySoundPlayer);

  SoundManager::PlayHandAnimation("Flush");
  EXPECT_EQ(players.SoundPlayer->Clip().Name(), "Flush");
  EXPECT_EQ(players.HandAnimations.size(), 7);
  for (const auto& [hand, clip] : players.HandAnimations) EXPECT_TRUE(clip) << HandValueName(hand);
}

TEST_F(Sound, ATapClicksOnItsReleaseHoweverQuickItIs) {
  Input::Press({});
  Pass(0.1);
  EXPECT_FALSE(players.ClickPlayer->IsPlaying());
  Input::Release({});
  Pass(FrameTime);
  EXPECT_TRUE(players.ClickPlayer->IsPlaying());

  // Lets the first click die away, or the check after the second tap would prove nothing. That tap
  // presses and releases within a single frame.
  Pass(2);
  ASSERT_FALSE(players.ClickPlayer->IsPlaying());
  Input::Press({});
  Input::Release({});
  Pass(FrameTime);
  EXPECT_TRUE(players.ClickPlayer->IsPlaying());
}

TEST_F(Sound, MusicLoopsAtItsBundlesVolumeAndAFadeSparesTheNextTune) {
  SoundManager::PlayBackgroundMusic("backgroundmusic");
  // Still playing a second after the clip's length means that it has started over.
  Pass(players.BackgroundPlayer->Clip().Seconds() + 1);
  EXPECT_TRUE(players.BackgroundPlayer->IsPlaying());

  WriteFile(DataFolder() / "AssetBundles/quiet", ReadFile(ShippedBundlePath("fixture_quietmusic")).value());
  SoundManager::StopBackgroundMusic(1);
  // The new tune starts halfway through the fade. The old fade would end within the next pass, and
  // must neither stop the tune nor lower its volume of 0.4.
  Pass(0.5);
  SoundManager::PlayBackgroundMusic("quiet");
  Pass(1);
  EXPECT_TRUE(players.BackgroundPlayer->IsPlaying());
  EXPECT_NEAR(players.BackgroundPlayer->Volume(), 0.4, 1e-6);

  SoundManager::StopBackgroundMusic(0.5);
  Pass(0.6);
  EXPECT_FALSE(players.BackgroundPlayer->IsPlaying());
}

TEST_F(Sound, MutingOutlastsTheRun) {
  EXPECT_EQ(MasterVolume(), 1);
  SoundManager::Shared().IsMuteSound = true;
  SoundManager::ToggleSound();
  // Clearing the shared state and the volume imitates a new run in which only the preferences are
  // left.
  SoundManager::Shared() = {};
  SetMasterVolume(1);

  StartService();
  EXPECT_EQ(MasterVolume(), 0);
  SoundManager::Shared().IsMuteSound = false;
  SoundManager::ToggleSound();
  // Unmuting removes the key instead of storing a false.
  EXPECT_FALSE(Preferences::Has("IMS"));
}

}  // namespace
}  // namespace core
