// Plays the audio player of its own node, unless sound is muted.
#pragma once

#include "core/prelude.h"

namespace core {

class Audio : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Play();

  bool IsPlayOnAwake = false;
};

}  // namespace core
