// The bus through which components tell each other what happened without knowing each other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_names.h"
#include "core/prelude.h"

namespace core {

using EventPayload = std::vector<std::string>;
using MyEventWithStrings = Signal<const EventPayload&>;

// There is one bus for the whole run, and a listener ends with its owner. A raise calls the listeners at
// once, in the order in which they were added. A bare raise reaches only bare listeners, and one with a
// payload only those that take it.
class EventManager {
 public:
  using eventNames = core::eventNames;

  static void StartListening(std::string_view eventName, Callback<> listener);
  static void StartListening(std::string_view eventName, Callback<const EventPayload&> listener);
  // Removes every listener that `owner` has for this event.
  static void StopListening(std::string_view eventName, const Ref<Object>& owner);

  static void TriggerEvent(std::string_view eventName);
  static void TriggerEvent(std::string_view eventName, const EventPayload& payload);
};

// A payload of numbers, as decimal texts.
EventPayload NumberPayload(std::initializer_list<int> numbers);

}  // namespace core
