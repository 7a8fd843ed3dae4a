// Small pictures that are thrown out from a node: sparks, confetti, coins.
#pragma once

#include "platform/scene/component.h"

namespace platform {

// Starts afresh whenever its node is activated.
class Particles : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Play();
  // Emits no more; those in the air live out their time.
  void Stop();
  bool IsPlaying() const;
  void SetStartColor(Color color);
  void SetSprite(Sprite sprite);
};

}  // namespace platform
