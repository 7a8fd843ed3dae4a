/*
 * Turns a sound's enum value into a resource path, loads the clip and plays it on the player for
 * that kind of sound. The players, the mute flag and the hand clips live in Statics, shared
 * through RunState, so the static methods work without an instance. OnCreate has to fill in the
 * players first; until then the Play methods and the stop methods do nothing.
 */
#include "core/sound/sound_manager.h"

#include <algorithm>

#include "core/assets/assets_manager.h"
#include "core/session/player_prefs_names.h"

namespace core {
namespace {

constexpr std::string_view Prefix = "Sounds/";
constexpr double DefaultMusicVolume = 0.6;

AudioClip LoadClip(std::string_view folder, std::string_view name) {
  // Folder "Game/" and name "Dices" give "Sounds/Game/Dices".
  return Resources().LoadClip(fmt::format("{}{}{}", Prefix, folder, name));
}

AudioClip LoadGameClip(GameSounds sound, std::string_view folder, std::string_view otherFolder) {
  const AudioClip clip = LoadClip(folder, NameOf(sound));
  return clip ? clip : LoadClip(otherFolder, NameOf(sound));
}

void Play(const Ref<AudioPlayer>& player, AudioClip clip, double volume = 1) {
  if (!player) return;
  // A fade that is still under way was meant for the clip before.
  KillTweensOf(player);
  player->Stop();
  // Set on each play because a fade, such as the one from StopLobbySound, leaves the player's
  // volume at 0.
  player->SetVolume(volume);
  player->SetClip(std::move(clip));
  // An empty clip leaves the player stopped, so a missing sound also ends the one before it.
  if (player->Clip()) player->Play();
}

double MusicVolume(const Bundle& bundle) {
  const auto settings = Json::TryParse(bundle.LoadText("Volume.txt").value_or(""));
  // The volume has to be a JSON string: {"volume": 0.4} without quotes gives the default 0.6.
  if (!settings || !settings->Has("volume") || !(*settings)["volume"].IsString()) return DefaultMusicVolume;
  // "1.7" is held to 1 and "-1" to 0, while a text that is no number gives 0.6.
  return std::clamp(TryParseDouble(settings->StringOr("volume")).value_or(DefaultMusicVolume), 0.0, 1.0);
}

}  // namespace

REGISTER_COMPONENT(SoundManager);

void SoundManager::OnCreate() {
  // The flag must be read before ToggleSound, which would otherwise see false and remove a stored
  // mute. In the editor it is true at every start.
  Shared().IsMuteSound = Build().isEditor || Preferences::Has(PlayerPrefsNames::IsMuteSound);
  ToggleSound();
  if (!Shared().SoundPlayer) TakePlayers();
}

void SoundManager::TakePlayers() {
  // The roles follow from the players' order below the node, so moving one there changes which
  // sounds it plays.
  const auto players = GetNode()->GetAllBelow<AudioPlayer>();
  Statics& shared = Shared();
  shared.SoundPlayer = players.at(0);
  shared.BackgroundPlayer = players.at(1);
  shared.ClickPlayer = players.at(2);
  shared.SeconderySoundPlayer = players.at(3);
  shared.GameSoundPlayer = players.at(4);

  shared.BackgroundPlayer->SetLooping(true);
  shared.BackgroundPlayer->SetVolume(0.3);
  shared.ClickPlayer->SetClip(LoadClip("General/", "Click"));
}

void SoundManager::Update() {
  // A quick tap goes down and up within one step.
  const bool wasDown = std::exchange(wasPointerDown_, Pointer::IsDown()) || Pointer::WasPressed();
  // The click sounds on release. A held press gives wasDown with the pointer still down, so
  // nothing plays until the step in which it is up.
  if (wasDown && !Pointer::IsDown()) Shared().ClickPlayer->Play();
}

void SoundManager::PlayLobbySound(LobbySounds sound) {
  Play(Shared().SoundPlayer, LoadClip("Lobby/", NameOf(sound)));
}

void SoundManager::PlayGameSound(GameSounds sound) {
  Play(Shared().GameSoundPlayer, LoadGameClip(sound, "Game/", "Game/RoundEnd/"));
}

void SoundManager::PlayRoundEndSound(GameSounds sound) {
  Play(Shared().GameSoundPlayer, LoadGameClip(sound, "Game/RoundEnd/", "Game/"));
}

void SoundManager::PlayBingoGameSound(BingoGameSounds sound) {
  Play(Shared().GameSoundPlayer, LoadClip("Bingo/", NameOf(sound)));
}

void SoundManager::PlayTimerSound(TimerSounds sound) {
  Play(Shared().SeconderySoundPlayer, LoadClip("Timer/", NameOf(sound)));
}

void SoundManager::PlayGeneralSound(GeneralSounds sound) {
  Play(Shared().SeconderySoundPlayer, LoadClip("General/", NameOf(sound)));
}

void SoundManager::StopSeconderySoundPlayer() {
  if (Shared().SeconderySoundPlayer) Shared().SeconderySoundPlayer->Stop();
}

void SoundManager::StopLobbySound(double duration) {
  // Only fades, without stopping the player.
  if (Shared().SoundPlayer) Shared().SoundPlayer->VolumeTo(0, duration);
}

void SoundManager::InitHandsAnimations() {
  auto& clips = Shared().HandAnimations;
  // The clips are loaded once and then kept for the run.
  if (!clips.empty()) return;
  // Counts through the numeric values, so the hands from HighCard to RoyalFlush must stay
  // consecutive.
  for (int value = static_cast<int>(HandValues::HighCard); value <= static_cast<int>(HandValues::RoyalFlush);
       ++value) {
    const auto hand = static_cast<HandValues>(value);
    clips[hand] = LoadClip("HandAnimations/", HandValueName(hand));
  }
}

void SoundManager::PlayHandAnimation(HandValues hand) { PlayHandAnimation(HandValueName(hand)); }

void SoundManager::PlayHandAnimation(std::string_view hand) {
  InitHandsAnimations();
  for (const auto& [value, clip] : Shared().HandAnimations) {
    // Compares names, so both overloads share this search and an unknown text matches nothing.
    if (HandValueName(value) == hand) Play(Shared().SoundPlayer, clip);
  }
}

void SoundManager::PlayBackgroundMusic(std::string_view bundleName) {
  if (const Bundle bundle = AssetsManager::GetSpecificAssetBundle(bundleName)) {
    Play(Shared().BackgroundPlayer, bundle.LoadClip("backgroundmusic"), MusicVolume(bundle));
  } else {
    // The empty clip stops the music that was playing when the bundle is not to be had.
    Play(Shared().BackgroundPlayer, {});
  }
}

void SoundManager::StopBackgroundMusic(double duration) {
  const Ref<AudioPlayer> player = Shared().BackgroundPlayer;
  if (!player) return;
  // Ends an earlier fade first, so that two do not change the volume at once.
  KillTweensOf(player);
  if (duration <= 0) return player->Stop();
  player->VolumeTo(0, duration).OnComplete({player, [player] { player->Stop(); }});
}

void SoundManager::ToggleSound() {
  if (Shared().IsMuteSound) {
    Preferences::SetInt(PlayerPrefsNames::IsMuteSound, 1);
  } else {
    // Removed rather than set to 0, because the mute checks ask only whether the key exists and a
    // stored 0 would still mute.
    Preferences::Remove(PlayerPrefsNames::IsMuteSound);
  }
  SetMasterVolume(Shared().IsMuteSound ? 0 : 1);
}

}  // namespace core
