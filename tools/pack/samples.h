// Mixing, trimming and levelling of raw sound.
#pragma once

#include <vector>

namespace pack {

inline constexpr int SampleRate = 44100;

// Left and right by turns.
using Samples = std::vector<float>;

float Peak(const Samples& samples);
void SetPeak(Samples& samples, double peak);
void MixIn(Samples& mix, const Samples& layer, double atSeconds, double decibels);
// Ends it by then, fading over the last third of that time.
void FadeOutBy(Samples& samples, double seconds);
// Without the silence at either end, and faded out so that the cut does not click.
Samples Trimmed(const Samples& samples);
// Exactly that long; what rings on beyond the end is laid over the start.
Samples Looped(const Samples& samples, double seconds);
// Brings its loudest moment to `decibels` from the loudness that all clips share, as far as its peak allows.
void SetLoudness(Samples& samples, double decibels);

}  // namespace pack
