// A text that the player edits, on one line or several.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace platform {

class InputField : public Component, public PressListener {
 public:
  void Declare(Declaration& declare) override;

  const std::string& GetText() const;
  // Raises Changed when the text differs.
  void SetText(std::string text);
  void SetInteractable(bool interactable);
  void Focus();
  bool IsFocused() const;

  Signal<const std::string&> Changed;
  Signal<const std::string&> EditEnded;
};

}  // namespace platform
