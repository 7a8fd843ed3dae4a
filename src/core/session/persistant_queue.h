// A queue that keeps itself in one preference entry.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

// T has `ToString()` and a static `TryParse(text)`, as DateTime has. A stored item that cannot be read is
// left out.
template <class T>
class PersistantQueue {
 public:
  static constexpr auto Delimiter = "*%$#";

  explicit PersistantQueue(std::string playerPrefsKey) : playerPrefsKey_(std::move(playerPrefsKey)) {
    for (const std::string& piece : Split(Preferences::GetString(playerPrefsKey_), Delimiter)) {
      if (const std::optional<T> item = T::TryParse(piece)) items_.push_back(*item);
    }
  }

  void Enqueue(T item) {
    items_.push_back(std::move(item));
    Save();
  }

  // Throws when the queue is empty, as Peek does.
  T Dequeue() {
    T item = Peek();
    items_.pop_front();
    Save();
    return item;
  }

  const T& Peek() const {
    if (items_.empty()) throw std::out_of_range("The queue is empty");
    return items_.front();
  }

  int Count() const { return static_cast<int>(items_.size()); }
  // Oldest first.
  const std::deque<T>& Items() const { return items_; }

 private:
  void Save() const {
    std::vector<std::string> pieces;
    for (const T& item : items_) pieces.push_back(item.ToString());
    Preferences::SetString(playerPrefsKey_, Join(pieces, Delimiter));
  }

  std::string playerPrefsKey_;
  std::deque<T> items_;
};

}  // namespace core
