// Gives an audio player one of several clips, so that a repeated effect varies.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "platform/audio/audio_player.h"

namespace core {

class SetRandomClip : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Set();

  Ref<AudioPlayer> Source;
  std::vector<AudioClip> Clips;
};

}  // namespace core
