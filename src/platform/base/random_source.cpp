/*
 * Derives integers, reals and identifiers from one 64-bit state that every draw advances, so the
 * same seed and the same order of calls repeat the same results.
 */
#include "platform/base/random_source.h"

#include <fmt/format.h>

namespace platform {

// SplitMix64. The standard distributions are not used, since they differ from library to library.
uint64_t RandomSource::Next() {
  uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

int RandomSource::Int(int from, int below) {
  // Returns without a draw, so an empty range does not advance the stream.
  if (below <= from) return from;
  // Widened first, as the distance between two ints can exceed an int.
  const auto count = static_cast<uint64_t>(int64_t{below} - from);
  return static_cast<int>(from + static_cast<int64_t>(Next() % count));
}

double RandomSource::Real(double from, double to) {
  // The top 53 bits fit a double exactly and keep the unit below 1.
  const double unit = static_cast<double>(Next() >> 11) * 0x1p-53;
  return from + (to - from) * unit;
}

std::string RandomSource::Identifier() {
  const uint64_t high = Next();
  const uint64_t low = Next();
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace platform
