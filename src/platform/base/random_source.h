// A seeded stream of random numbers that is the same on every machine. Not for secrets.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : state_(seed) {}

  uint64_t Next();
  // From `from` up to but not including `below`; `from` when that range is empty.
  int Int(int from, int below);
  double Real(double from = 0, double to = 1);
  bool Chance(double probability) { return Real() < probability; }
  // 128 bits in the usual 8-4-4-4-12 form.
  std::string Identifier();

  // Throws for an empty list.
  const auto& Pick(const auto& list) { return list.at(Int(0, static_cast<int>(list.size()))); }
  void Shuffle(auto& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Int(0, i + 1)]);
  }

 private:
  uint64_t state_;
};

}  // namespace platform
