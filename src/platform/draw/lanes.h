// Eight pixels at a time, for the painters that need the processor's wide instructions.
#pragma once

#ifdef __x86_64__
#include <immintrin.h>

#include <cstdint>

namespace platform::lanes {

// Eight pixels or places side by side, and the same as sixteen channels.
using Lanes = int32_t __attribute__((vector_size(32)));
using Channels = uint16_t __attribute__((vector_size(32)));

#define LANE_FUNCTION [[gnu::target("avx2"), gnu::always_inline]] inline

struct Pixels {
  Channels blueAndRed;
  Channels greenAndAlpha;
};

LANE_FUNCTION Pixels Split(Lanes pixels) { return {Channels(pixels) & 0xFF, Channels(pixels) >> 8}; }
LANE_FUNCTION Channels ForBothChannels(Lanes factors) { return Channels(factors | factors << 16); }

// A factor of 255 changes nothing.
LANE_FUNCTION Channels Times(Channels channels, Channels factors) {
  const Channels product = channels * factors + 128;
  return (product + (product >> 8)) >> 8;
}

LANE_FUNCTION Lanes Joined(const Pixels& pixels, Channels factors) {
  return Lanes(Times(pixels.blueAndRed, factors) | Times(pixels.greenAndAlpha, factors) << 8);
}

LANE_FUNCTION __m256i Over(Lanes color, __m256i below) {
  const Lanes showing = Joined(Split(Lanes(below)), ForBothChannels(~color >> 24 & 0xFF));
  return _mm256_adds_epu8(__m256i(color), __m256i(showing));
}

}  // namespace platform::lanes
#endif
