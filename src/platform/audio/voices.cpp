/*
 * Keeps the list of sounding voices by run time alone, so playback state is the same with or
 * without a device.
 */
#include "platform/audio/voices.h"

#include "platform/run/environment.h"
#include "platform/run/run_state.h"

namespace platform {

bool Voice::IsLooping() const { return kind == Kind::PlayersClip && player && player->IsLooping(); }

double Voice::Loudness() const {
  // For example, a voice at 0.5 with its player at 0.8 and the master at 0.5 gives 0.2.
  const double ofPlayer = !player ? 1 : player->IsMuted() ? 0 : player->Volume();
  return std::clamp(volume * ofPlayer * MasterVolume(), 0.0, 1.0);
}

Voices& Voices::Current() { return RunState<Voices>(); }

void Voices::Start(const AudioClip& clip, double volume, Voice::Kind kind, const Ref<AudioPlayer>& player) {
  if (!clip) return;
  // Drops ended voices, so the list stays short even if nobody reads it.
  Sounding();
  voices_.push_back({++lastId_, clip, RunSeconds(), volume, kind, player});
}

void Voices::Stop(const Ref<AudioPlayer>& player, Voice::Kind kind) {
  std::erase_if(voices_, [&](const Voice& voice) { return voice.player == player && voice.kind == kind; });
}

const std::vector<Voice>& Voices::Sounding() {
  std::erase_if(voices_, [](const Voice& voice) {
    if (voice.kind != Voice::Kind::Free && !voice.player) return true;
    // A clip of 3 seconds started at 10 goes at 13, unless it loops.
    return !voice.IsLooping() && RunSeconds() - voice.startedAt >= voice.clip.Seconds();
  });
  return voices_;
}

}  // namespace platform
