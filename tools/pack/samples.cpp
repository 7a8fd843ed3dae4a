/*
 * Works on interleaved stereo floats, mostly in place. Times are first turned into sample counts
 * that cover whole left-right pairs, and decibels into factors. Layers are mixed first, the mix is
 * then cut, trimmed or looped, and loudness is set last, because the earlier steps change it.
 */
#include "pack/samples.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

constexpr size_t Channels = 2;
constexpr double SilenceDecibels = -48;
constexpr double FadeSeconds = 0.01;
constexpr double SharedLoudnessDecibels = -17;
// Leaves room for the encoder's overshoot and for a second clip.
constexpr double HighestPeakDecibels = -3;
// About the time over which the ear sums up a sound.
constexpr double MomentSeconds = 0.15;

double Factor(double decibels) { return std::pow(10, decibels / 20); }

size_t SampleCount(double seconds) {
  // Rounds to whole pairs before doubling, so the count is even and the channels cannot swap: 0.15
  // s gives 6615 pairs, 13230 samples.
  return Channels * static_cast<size_t>(std::llround(std::max(0.0, seconds) * SampleRate));
}

void Amplify(Samples& samples, double factor) {
  for (float& sample : samples) sample = static_cast<float>(sample * factor);
}

void FadeEnd(Samples& samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Counts back from the end; with a count of 4 the last samples are scaled by 0.75, 0.5, 0.25
    // and 0. The count must not exceed the size.
    samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
  }
}

double LoudestMoment(const Samples& samples) {
  const size_t window = SampleCount(MomentSeconds);
  double energy = 0;
  double most = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    energy += samples[i] * samples[i];
    if (i >= window) energy -= samples[i - window] * samples[i - window];
    most = std::max(most, energy);
  }
  // Divides by the full window even for a shorter clip, which therefore measures quieter.
  return std::sqrt(most / static_cast<double>(window));
}

}  // namespace

float Peak(const Samples& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void SetPeak(Samples& samples, double peak) {
  if (const float now = Peak(samples); now > 0) Amplify(samples, peak / now);
}

void MixIn(Samples& mix, const Samples& layer, double atSeconds, double decibels) {
  const size_t start = SampleCount(atSeconds);
  const auto factor = static_cast<float>(Factor(decibels));
  mix.resize(std::max(mix.size(), start + layer.size()));
  for (size_t i = 0; i < layer.size(); ++i) mix[start + i] += layer[i] * factor;
}

void FadeOutBy(Samples& samples, double seconds) {
  samples.resize(SampleCount(seconds));
  FadeEnd(samples, samples.size() / 3);
}

Samples Trimmed(const Samples& samples) {
  // Relative to the clip's own peak, about 0.004 of it, so a quiet clip is not trimmed harder.
  const double silence = Peak(samples) * Factor(SilenceDecibels);
  const auto isHeard = [silence](float sample) { return std::abs(sample) > silence; };
  const auto first = std::ranges::find_if(samples, isHeard) - samples.begin();
  const auto last = std::find_if(samples.rbegin(), samples.rend(), isHeard).base() - samples.begin();
  Samples heard(samples.begin() + first - first % 2, samples.begin() + last - last % 2);

  FadeEnd(heard, std::min(SampleCount(FadeSeconds), heard.size() / 2));
  return heard;
}

Samples Looped(const Samples& samples, double seconds) {
  // At least one pair, so the modulo below never divides by zero.
  Samples loop(std::max(Channels, SampleCount(seconds)));
  for (size_t i = 0; i < samples.size(); ++i) loop[i % loop.size()] += samples[i];
  return loop;
}

void SetLoudness(Samples& samples, double decibels) {
  const double wanted = Factor(SharedLoudnessDecibels + decibels) / LoudestMoment(samples);
  // The smaller factor wins: at level 0, a loudest moment of 0.05 asks for 2.83, but a peak of 0.5
  // allows 1.42.
  Amplify(samples, std::min(wanted, Factor(HighestPeakDecibels) / Peak(samples)));
}

}  // namespace pack
