// Lets a button or an animation raise a bus event, by its code: "EventTrigger.TriggerEvent(PC)".
#pragma once

#include <string_view>

#include "core/prelude.h"

namespace core {

class EventTrigger : public Component {
 public:
  void Declare(Declaration& declare) override;

  void TriggerEvent(std::string_view eventName);
};

// Content may use either name.
class EventCreator : public EventTrigger {};

}  // namespace core
