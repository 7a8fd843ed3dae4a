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

  void OnEnable() override;

  // One particle, in the node's own space.
  struct Particle {
    Vec2 position;
    double size = 0;
    double rotation = 0;
    Color color;
  };
  // Worked out from the time since Play, so that particles cost nothing in a step.
  std::vector<Particle> InTheAir() const;
  const Sprite& GetSprite() const;
  double LargestSize() const;

 private:
  double EmissionSeconds() const;
  void AddParticle(std::vector<Particle>& particles, uint64_t number, double age) const;

  Sprite sprite_;
  int burst_ = 0;
  double rate_ = 0;
  double duration_ = 1;
  bool loops_ = false;
  bool playsOnEnable_ = true;
  double life_ = 1;
  double speed_ = 300;
  double angle_ = 90;
  double spread_ = 360;
  double gravity_ = 0;
  double size_ = 32;
  double endScale_ = 1;
  double spin_ = 0;
  double variety_ = 0.4;
  double fade_ = 0.3;
  Vec2 area_;
  std::vector<Color> colors_;

  uint64_t seed_ = 0;
  std::optional<double> startedAt_;
  std::optional<double> stoppedAt_;
};

}  // namespace platform
