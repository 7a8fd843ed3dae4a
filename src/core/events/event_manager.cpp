/*
 * Keeps two maps from event names to signals, one for bare listeners and one for those that take a
 * payload. A signal comes into being when its name is first used, so events need no registration.
 */
#include "core/events/event_manager.h"

#include <map>

namespace core {
namespace {

// A std::map leaves its elements in place when it grows, so a signal being raised stays valid if a
// listener brings in a new name.
struct Bus {
  std::map<std::string, Signal<>> eventDictionary;
  std::map<std::string, MyEventWithStrings> eventWithParamsDictionary;
};

Signal<>& BareEvent(std::string_view name) { return RunState<Bus>().eventDictionary[std::string(name)]; }

MyEventWithStrings& PayloadEvent(std::string_view name) {
  return RunState<Bus>().eventWithParamsDictionary[std::string(name)];
}

}  // namespace

void EventManager::StartListening(std::string_view eventName, Callback<> listener) {
  BareEvent(eventName).Add(std::move(listener));
}

void EventManager::StartListening(std::string_view eventName, Callback<const EventPayload&> listener) {
  PayloadEvent(eventName).Add(std::move(listener));
}

// One owner may listen in both forms, so both signals are cleared of it.
void EventManager::StopListening(std::string_view eventName, const Ref<Object>& owner) {
  BareEvent(eventName).Remove(owner);
  PayloadEvent(eventName).Remove(owner);
}

void EventManager::TriggerEvent(std::string_view eventName) { BareEvent(eventName).Raise(); }

void EventManager::TriggerEvent(std::string_view eventName, const EventPayload& payload) {
  PayloadEvent(eventName).Raise(payload);
}

// {3, -1} gives "3" and "-1", in that order.
EventPayload NumberPayload(std::initializer_list<int> numbers) {
  EventPayload payload;
  for (const int number : numbers) payload.push_back(std::to_string(number));
  return payload;
}

}  // namespace core
