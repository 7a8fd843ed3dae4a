/*
 * Writes the tapped node's name to the debug log, then raises `CardClicked` with that name as its
 * payload.
 */
#include "cards/table/click_handler.h"

#include "core/events/event_manager.h"
#include "core/log/my_logger.h"

namespace cards {

REGISTER_COMPONENT(ClickHandler);

void ClickHandler::OnPointerClick(const PointerEvent&) {
  const std::string name = GetNode()->Name();
  MyLogger::Debug(name);
  EventManager::TriggerEvent(eventNames::CardClicked, {name});
}

}  // namespace cards
