// State that is reached through static operations but owned by the running application.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/scene/object.h"

namespace platform {

namespace detail {
size_t NewRunSlot();
// Stays at its address for the whole run.
std::shared_ptr<void>& RunSlot(size_t index);
// Slots are emptied in the reverse of the order in which they were filled.
void FillRunSlot(std::shared_ptr<void>& slot, std::shared_ptr<void> value);
[[noreturn]] void ThrowNotConnected(const std::type_info& interface);

template <class T>
std::shared_ptr<void>& RunSlotOf() {
  static const size_t index = NewRunSlot();
  return RunSlot(index);
}
}  // namespace detail

// The run's one T, made on first use and gone when the run ends. Game code has no mutable statics.
template <class T>
T& RunState() {
  std::shared_ptr<void>& slot = detail::RunSlotOf<T>();
  if (!slot) {
    if constexpr (std::is_abstract_v<T>) {
      detail::ThrowNotConnected(typeid(T));
    } else {
      detail::FillRunSlot(slot, std::make_shared<T>());
    }
  }
  return *static_cast<T*>(slot.get());
}

// Makes `implementation` the run's `RunState<Interface>()`: how SDK seams and upward calls are wired.
template <class Interface>
void Connect(std::type_identity_t<std::shared_ptr<Interface>> implementation) {
  detail::FillRunSlot(detail::RunSlotOf<Interface>(), std::move(implementation));
}

// The owner of routines and callbacks that belong to the run rather than to a screen.
Ref<Object> RunOwner();

}  // namespace platform
