// Plays the game's effects, the click of every tap and the background music, and keeps the mute choice.
//
// An effect is the built-in resource "Sounds/" + its folder (see sounds.h) + its name. A `GameSounds` clip
// needs to exist only once: it is looked for in "Game/" and in "Game/RoundEnd/". Music is the clip
// "backgroundmusic" of a bundle, which may set its volume in "Volume.txt": {"volume": "0.4"}.
#pragma once

#include <map>
#include <string_view>

#include "core/prelude.h"
#include "core/sound/sounds.h"
#include "platform/audio/audio_player.h"

namespace core {

// Its node carries five audio players, in the order of `Statics`. A clip cuts off the one before it on the
// same player.
class SoundManager : public Component {
 public:
  struct Statics {
    // Lobby and hand results.
    Ref<AudioPlayer> SoundPlayer;
    Ref<AudioPlayer> BackgroundPlayer;
    Ref<AudioPlayer> ClickPlayer;
    // Timer and general.
    Ref<AudioPlayer> SeconderySoundPlayer;
    // Both tables and the round end.
    Ref<AudioPlayer> GameSoundPlayer;
    // Set it, then call ToggleSound.
    bool IsMuteSound = false;
    std::map<HandValues, AudioClip> HandAnimations;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void OnCreate() override;
  void Update() override;

  static void PlayLobbySound(LobbySounds sound);
  static void PlayGameSound(GameSounds sound);
  static void PlayRoundEndSound(GameSounds sound);
  static void PlayBingoGameSound(BingoGameSounds sound);
  static void PlayTimerSound(TimerSounds sound);
  static void PlayGeneralSound(GeneralSounds sound);
  static void StopSeconderySoundPlayer();
  static void StopLobbySound(double duration);

  static void InitHandsAnimations();
  static void PlayHandAnimation(HandValues hand);
  // Silent for a text that names no hand.
  static void PlayHandAnimation(std::string_view hand);

  static void PlayBackgroundMusic(std::string_view bundleName);
  static void StopBackgroundMusic(double duration);

  // Applies and stores `IsMuteSound`.
  static void ToggleSound();

 private:
  void TakePlayers();

  bool wasPointerDown_ = false;
};

}  // namespace core
