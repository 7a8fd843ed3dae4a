// A text that the player edits, on one line or several.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer.h"

namespace platform {

class Text;

class InputField : public Component, public PressListener {
 public:
  void Declare(Declaration& declare) override;

  const std::string& GetText() const;
  // Raises Changed when the text differs.
  void SetText(const std::string& text);
  void SetInteractable(bool interactable);
  void Focus();
  bool IsFocused() const;

  Signal<const std::string&> Changed;
  Signal<const std::string&> EditEnded;

  bool IsInteractable() const;
  void Unfocus();
  // Empty while none is being edited.
  static Ref<InputField> Focused();
  // What Input hands to the focused field.
  void Insert(std::string_view typed);
  void HandleKey(Input::Key key);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;

 private:
  enum class Kind { Any, Integer };

  std::string Accepted(std::string_view typed, size_t room) const;
  void Replace(size_t from, size_t to, std::string_view with);
  void MoveCaret(size_t offset);
  Ref<Text> Label() const;
  void Show();

  std::string value_;
  Ref<Text> label_;
  Ref<Node> placeholder_;
  // Shows how many of the allowed characters are used, so that a full field does not seem to ignore the keys.
  Ref<Text> counter_;
  int limit_ = 1000;
  Kind kind_ = Kind::Any;
  bool isMultiline_ = false;
  bool isInteractable_ = true;
  Actions changed_;
  Actions ended_;
  // A byte offset.
  size_t caret_ = 0;
  bool isAllSelected_ = false;
};

}  // namespace platform
