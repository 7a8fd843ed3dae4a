/*
 * Plays clips through a device that cannot be opened and through one that writes to a file, to
 * show that playback keeps its time either way. The driver is chosen by environment variables,
 * which have to be set before Speakers is made.
 */
#include <thread>

#include "platform/assets/asset_data.h"
#include "platform/audio/speakers.h"
#include "platform/audio/voices.h"
#include "support/ui_fixture.h"

namespace platform {
namespace {

class AudioTest : public UiFixture {
 protected:
  // The variable belongs to the whole process and would reach later tests.
  ~AudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

  AudioClip beep = Resources().LoadClip("UiTests/Beep");
  Ref<AudioPlayer> player = Node::Create("Player")->Add<AudioPlayer>();
};

TEST_F(AudioTest, KeepsTimeInSilenceWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  Speakers speakers;
  player->SetClip(beep);
  player->Play();
  Steps(20);
  speakers.Follow();
  EXPECT_TRUE(player->IsPlaying());
  Steps(20);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(beep.Shared()->decoded);

  player->SetLooping(true);
  player->Play();
  player->SetVolume(0.5);
  SetMasterVolume(0.5);
  Steps(100);
  // The player's and the master volume multiply: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(Voices::Current().Sounding().at(0).Loudness(), 0.25);

  PlaySound(beep);
  // Destroying the node ends its looping voice, but the sound started without a player goes on.
  player->GetNode()->Destroy();
  Steps();
  EXPECT_THAT(Voices::Current().Sounding(),
              testing::ElementsAre(testing::Field(&Voice::kind, Voice::Kind::Free)));
}

TEST_F(AudioTest, SoundsAndMusicReachTheDevice) {
  player->SetClip(Resources().LoadClip("UiTests/Drone"));
  const std::function<void()> starts[] = {[&] { player->PlayOnce(beep); }, [&] { player->Play(); }};
  for (const auto& start : starts) {
    const TemporaryFolder recording;
    const FilePath samples = recording.Path() / "samples.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", samples.c_str(), 1);
    const auto isHeard = [&] {
      return ReadFile(samples).value_or("").find_first_not_of('\0') != std::string::npos;
    };
    Speakers speakers;
    start();
    speakers.Follow();
    // The samples arrive in their own time, so this waits up to 1000 * 10 ms, or ten seconds, for
    // one that is not zero.
    for (int wait = 0; wait < 1000 && !isHeard(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(isHeard());
    player->Stop();
  }
  EXPECT_FALSE(player->Clip().Shared()->decoded) << "music is streamed";
}

}  // namespace
}  // namespace platform
