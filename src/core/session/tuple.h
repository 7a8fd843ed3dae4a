// A pair with value equality, a hash and a text form.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>

namespace core {

template <class T1, class T2>
struct Tuple {
  T1 first{};
  T2 second{};

  bool operator==(const Tuple&) const = default;
  std::string ToString() const { return fmt::format("<{}, {}>", first, second); }
  // Wraps around in 32 bits.
  int32_t Hash() const {
    return static_cast<int32_t>((size_t{17} * 23 + std::hash<T1>()(first)) * 23 + std::hash<T2>()(second));
  }
};

}  // namespace core
