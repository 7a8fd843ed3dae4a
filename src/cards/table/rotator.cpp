#include "cards/table/rotator.h"

#include <cmath>

#include "core/log/my_logger.h"

namespace cards {
namespace {

constexpr double FullTurn = 360;
// Each frame of the slow-down covers this share of what is left.
constexpr double Braking = 1.0 / 18;

}  // namespace

REGISTER_COMPONENT(Rotator);

void Rotator::Declare(Declaration& declare) {
  declare.Field("Target", Target);
  declare.Field("AccelerationDuration", AccelerationDuration);
  declare.Field("WaitDuration", WaitDuration);
  declare.Field("MaxSpeed", MaxSpeed);
}

void Rotator::Start() {
  rot = Target->Rotation() + Random().Int(0, 360);
  Target->SetRotation(rot);
}

void Rotator::Update() {
  rot += RotationSpeed;
  Target->SetRotation(rot);
  Circle += RotationSpeed;
}

void Rotator::StartInitialSpin(int prize, platform::Callback<> callback) {
  Callback = std::move(callback);
  Run(Spin(prize));
}

Routine Rotator::Spin(int prize) {
  while (RotationSpeed > -MaxSpeed) {
    RotationSpeed -= FrameTime * MaxSpeed / AccelerationDuration;
    co_await EndOfFrame();
  }
  co_await Seconds(WaitDuration);

  // Nobody sees the jump at this speed, and it leaves exactly one turn to slow down in.
  rot = prize * WedgeDegrees - FullTurn;
  MyLogger::Debug(fmt::format("{} {}", prize, std::fmod(rot, FullTurn)));
  co_await EndOfFrame();

  Circle = FullTurn;
  while (Circle > 1) {
    RotationSpeed = -Circle * Braking;
    co_await EndOfFrame();
  }
  MyLogger::Debug(fmt::format("{}", std::fmod(rot, FullTurn)));
  RotationSpeed = 0;
  Callback();
}

}  // namespace cards
