/*
 * Stores each run-wide state in a numbered slot of the current application and remembers the order
 * in which slots were filled.
 */
#include "platform/run/run_state.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "platform/run/application.h"
#include "platform/run/run_slots.h"

namespace platform {

std::shared_ptr<void>& RunSlots::At(size_t index) {
  // filled_ points at slots, which holds because growing a deque at its end leaves its elements in
  // place.
  if (index >= slots_.size()) slots_.resize(index + 1);
  return slots_[index];
}

void RunSlots::Fill(std::shared_ptr<void>& slot, std::shared_ptr<void> value) {
  // Refilling a slot keeps its place in the order.
  if (!slot) filled_.push_back(&slot);
  slot = std::move(value);
}

void RunSlots::EmptyNewest() {
  std::shared_ptr<void>& slot = *filled_.back();
  filled_.pop_back();
  std::shared_ptr<void> owner = std::move(slot);
  // This pointer owns nothing but is not null, so a destructor that asks for its own state finds
  // it instead of an empty slot. The final reset then leaves the slot free to be filled again.
  slot = std::shared_ptr<void>(std::shared_ptr<void>(), owner.get());
  owner.reset();
  slot.reset();
}

size_t detail::NewRunSlot() {
  // Numbers are shared by all applications; each keeps its own slots under them.
  static size_t count = 0;
  return count++;
}

std::shared_ptr<void>& detail::RunSlot(size_t index) { return Application::Current().Slots().At(index); }

void detail::FillRunSlot(std::shared_ptr<void>& slot, std::shared_ptr<void> value) {
  Application::Current().Slots().Fill(slot, std::move(value));
}

void detail::ThrowNotConnected(const std::type_info& interface) {
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(interface.name(), nullptr, nullptr, nullptr), std::free);
  throw std::logic_error(std::string("Nothing is connected as ") + (name ? name.get() : interface.name()));
}

Ref<Object> RunOwner() { return Application::Current().Owner(); }

}  // namespace platform
