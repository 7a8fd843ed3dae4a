/*
 * Registers both component names under one implementation, which hands the operation's argument
 * unchanged to the event bus as the event's name.
 */
#include "core/ui/event_trigger.h"

#include "core/events/event_manager.h"

namespace core {

REGISTER_COMPONENT(EventTrigger);
REGISTER_COMPONENT(EventCreator);

void EventTrigger::Declare(Declaration& declare) {
  declare.Operation("TriggerEvent", this, &EventTrigger::TriggerEvent);
}

void EventTrigger::TriggerEvent(std::string_view eventName) { EventManager::TriggerEvent(eventName); }

}  // namespace core
