/*
 * Gives a node sound by starting and stopping voices in the current run's Voices, without touching
 * the audio device. The player keeps only settings; a voice refers back to it and reads its
 * volume, mute and loop settings whenever they are needed, so changes reach sounds that have
 * already begun. Enabling may start the clip, and disabling ends all that the player started.
 */
#include "platform/audio/audio_player.h"

#include <algorithm>

#include "platform/audio/voices.h"

namespace platform {

REGISTER_COMPONENT(AudioPlayer);

void AudioPlayer::Declare(Declaration& declare) {
  declare.Field("clip", clip_);
  declare.Field("volume", volume_);
  declare.Field("loop", isLooping_);
  declare.Field("mute", isMuted_);
  declare.Field("autoplay", playsOnEnable_);
  declare.Operation("Play", this, &AudioPlayer::Play);
  declare.Operation("Stop", this, &AudioPlayer::Stop);
}

void AudioPlayer::OnEnable() {
  if (playsOnEnable_) Play();
}

void AudioPlayer::OnDisable() { Stop(); }

const AudioClip& AudioPlayer::Clip() const { return clip_; }
// A voice keeps the clip it was started with, so a new clip is heard from the next Play.
void AudioPlayer::SetClip(AudioClip clip) { clip_ = std::move(clip); }
bool AudioPlayer::IsLooping() const { return isLooping_; }
void AudioPlayer::SetLooping(bool looping) { isLooping_ = looping; }
double AudioPlayer::Volume() const { return volume_; }
void AudioPlayer::SetVolume(double volume) { volume_ = std::clamp(volume, 0.0, 1.0); }
bool AudioPlayer::IsMuted() const { return isMuted_; }

Tween AudioPlayer::VolumeTo(double volume, double seconds) {
  return TweenValue(
      this, [this] { return volume_; }, [this](double value) { SetVolume(value); }, volume, seconds);
}

void AudioPlayer::Play() {
  // Ends the earlier voice first, so a player has at most one of this kind. The new one starts at
  // volume 1 because Loudness multiplies by the player's volume: passing 0.5 here as well would
  // give 0.25.
  Voices::Current().Stop(this, Voice::Kind::PlayersClip);
  if (IsActiveAndEnabled()) Voices::Current().Start(clip_, 1, Voice::Kind::PlayersClip, this);
}

void AudioPlayer::PlayOnce(const AudioClip& clip, double volume) {
  if (IsActiveAndEnabled()) Voices::Current().Start(clip, volume, Voice::Kind::PlayersExtra, this);
}

void AudioPlayer::Stop() {
  Voices::Current().Stop(this, Voice::Kind::PlayersClip);
  Voices::Current().Stop(this, Voice::Kind::PlayersExtra);
}

bool AudioPlayer::IsPlaying() const {
  return std::ranges::any_of(Voices::Current().Sounding(),
                             [this](const Voice& voice) { return voice.player && &*voice.player == this; });
}

void PlaySound(const AudioClip& clip, double volume) {
  Voices::Current().Start(clip, volume, Voice::Kind::Free);
}

double MasterVolume() { return Voices::Current().masterVolume; }
void SetMasterVolume(double volume) { Voices::Current().masterVolume = std::clamp(volume, 0.0, 1.0); }

}  // namespace platform
