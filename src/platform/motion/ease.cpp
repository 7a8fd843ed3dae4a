/*
 * Maps progress between 0 and 1 onto an eased position. Eased settles both ends itself and picks a
 * curve for the values between; the power curves build on In, which Out mirrors and InOut joins at
 * the middle.
 */
#include <cmath>
#include <numbers>

#include "platform/motion/tween.h"

namespace platform {
namespace {

using std::numbers::pi;

double In(double t, int power) { return std::pow(t, power); }
double Out(double t, int power) { return 1 - In(1 - t, power); }
// With power 2, t = 0.25 gives In(0.5) / 2 = 0.125, and t = 0.75 gives (1 + 0.75) / 2 = 0.875.
double InOut(double t, int power) { return t < 0.5 ? In(2 * t, power) / 2 : (1 + Out(2 * t - 1, power)) / 2; }

// Stays below 0 until t passes about 0.63, so a result can lie outside 0 to 1.
double InBack(double t) {
  constexpr double Overshoot = 1.70158;
  return t * t * ((Overshoot + 1) * t - Overshoot);
}

// One fall and three ever smaller hops, each a parabola.
double OutBounce(double t) {
  const double x = t * 2.75;
  // Lowest at `middle`, where it is 1 - depth. Neighbouring hops meet at 1: at x = 2, 0.25 + 0.75
  // equals 0.0625 + 0.9375.
  const auto hop = [x](double middle, double depth) { return (x - middle) * (x - middle) + 1 - depth; };
  if (x < 1) return hop(0, 1);
  if (x < 2) return hop(1.5, 1.0 / 4);
  return x < 2.5 ? hop(2.25, 1.0 / 16) : hop(2.625, 1.0 / 64);
}

}  // namespace

double Eased(Ease ease, double progress) {
  // Makes both ends exact; the elastic formula alone would give about 1.0005 at t = 1.
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  const double t = progress;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuint:
      return In(t, 5);
    case Ease::OutQuint:
      return Out(t, 5);
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * pi)) / 2;
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1 - InBack(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      return 1 - std::pow(2, -10 * t) * std::cos(t * 2 * pi / 0.3);
  }
  return t;
}

}  // namespace platform
