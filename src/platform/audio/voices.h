// What is sounding in a run, kept by the run's own time whether or not anyone can hear it.
#pragma once

#include <vector>

#include "platform/audio/audio_player.h"

namespace platform {

struct Voice {
  uint64_t id = 0;
  AudioClip clip;
  double startedAt = 0;
  double volume = 1;
  // Free voices have no player; the others end with theirs.
  enum class Kind { Free, PlayersClip, PlayersExtra } kind = Kind::Free;
  Ref<AudioPlayer> player;

  bool IsLooping() const;
  // With its player's volume and the master volume.
  double Loudness() const;
};

class Voices {
 public:
  static Voices& Current();

  void Start(const AudioClip& clip, double volume, Voice::Kind kind, const Ref<AudioPlayer>& player = {});
  void Stop(const Ref<AudioPlayer>& player, Voice::Kind kind);
  // Oldest first.
  const std::vector<Voice>& Sounding();

  double masterVolume = 1;

 private:
  std::vector<Voice> voices_;
  uint64_t lastId_ = 0;
};

}  // namespace platform
