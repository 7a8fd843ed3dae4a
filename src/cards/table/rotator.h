// Spins the prize wheel and brings it to rest on a chosen wedge.
#pragma once

#include "cards/prelude.h"

namespace cards {

class Rotator : public Component {
 public:
  static constexpr double WedgeDegrees = 22.5;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  // Ends less than a degree short of `prize` wedges anticlockwise, and then calls back.
  void StartInitialSpin(int prize, platform::Callback<> callback);

  Ref<Node> Target;
  double AccelerationDuration = 1;
  double WaitDuration = 0.5;
  // Speeds are in degrees a frame.
  double MaxSpeed = 40;

 private:
  Routine Spin(int prize);

  double RotationSpeed = 0;
  // The angle that the slow-down has still to cover.
  double Circle = 360;
  double rot = 0;
  platform::Callback<> Callback;
};

}  // namespace cards
