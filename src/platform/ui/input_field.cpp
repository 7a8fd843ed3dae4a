/*
 * Edits a string through a caret and mirrors it into a Text label, with an optional placeholder
 * and counter. Typing passes through Insert, which filters and limits it, and then through
 * Replace, which is also the path of SetText and the deleting keys. Replace moves the caret,
 * refreshes what is shown and reports a change. One field at a time holds the focus, kept in the
 * run's KeyboardFocus, and offsets are in bytes while the limit counts characters.
 */
#include "platform/ui/input_field.h"

#include "platform/base/strings.h"
#include "platform/io/device.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"
#include "platform/text/text_block.h"
#include "platform/text/utf8.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

struct KeyboardFocus {
  Ref<InputField> field;
};

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::Declare(Declaration& declare) {
  declare.Field("value", value_);
  declare.Field("label", label_);
  declare.Field("placeholder", placeholder_);
  declare.Field("limit", limit_);
  declare.Field("counter", counter_);
  declare.Field("kind", kind_, {"any", "integer"});
  declare.Field("multiline", isMultiline_);
  declare.Field("interactable", isInteractable_);
  declare.Field("changed", changed_);
  declare.Field("ended", ended_);
  declare.Operation("Focus", this, &InputField::Focus);
}

const std::string& InputField::GetText() const { return value_; }

// Goes straight to Replace, so neither the kind nor the limit is applied to text set by code.
void InputField::SetText(const std::string& text) { Replace(0, value_.size(), text); }

bool InputField::IsInteractable() const { return isInteractable_; }

void InputField::SetInteractable(bool interactable) {
  isInteractable_ = interactable;
  if (!interactable) Unfocus();
}

Ref<InputField> InputField::Focused() { return RunState<KeyboardFocus>().field; }
bool InputField::IsFocused() const { return Focused() && &*Focused() == this; }

void InputField::Focus() {
  if (IsFocused() || !isInteractable_ || !IsActiveAndEnabled()) return;
  // The other field ends its editing first, so its listeners run before this one takes the focus.
  if (const Ref<InputField> other = Focused()) other->Unfocus();
  RunState<KeyboardFocus>().field = this;
  MoveCaret(value_.size());
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Cleared before anyone is told, so that Show drops the caret and a listener that calls Unfocus
  // again returns at once.
  RunState<KeyboardFocus>().field = nullptr;
  Show();
  ended_.Invoke(GetNode());
  // A copy, so a listener that changes the text does not alter the argument under the listeners
  // after it.
  EditEnded.Raise(std::string(value_));
}

void InputField::OnEnable() { Show(); }

// No EditEnded: its listeners are usually going away with it.
void InputField::OnDisable() {
  if (IsFocused()) RunState<KeyboardFocus>().field = nullptr;
}

void InputField::OnPointerDown(const PointerEvent& event) {
  // The first press only takes the focus, with the caret at the end; a later one places the caret.
  if (!IsFocused()) return Focus();
  const Ref<Text> label = Label();
  if (!label) return;
  const Ref<Node> node = label->GetNode();
  // Local y points up, while the block measures down from its top left corner: with the top at 20,
  // a point at 15 lies 5 down.
  const Vec2 point = node->ToLocal(event.position);
  MoveCaret(
      label->Block()->OffsetNear({point.x - node->LocalRect().min.x, node->LocalRect().max.y - point.y}));
}

std::string InputField::Accepted(std::string_view typed, size_t room) const {
  std::string accepted;
  for (size_t at = 0; at < typed.size() && room > 0; at = NextCharacter(typed, at)) {
    const char32_t character = CharacterAt(typed, at);
    const bool isPrintable = character >= ' ' && character != 0x7F && character != ReplacementCharacter;
    const bool isDigit = character >= '0' && character <= '9';
    // Refused characters are skipped without using up room, so "1a2" gives "12" in an integer
    // field.
    if (kind_ == Kind::Integer ? !isDigit : !isPrintable && !(character == '\n' && isMultiline_)) continue;
    accepted += typed.substr(at, NextCharacter(typed, at) - at);
    --room;
  }
  return accepted;
}

void InputField::Insert(std::string_view typed) {
  const size_t kept = isAllSelected_ ? 0 : CharacterCount(value_);
  const size_t limit = std::max(limit_, 0);
  // With a limit of 5 and "abc" present, typing "xyz" inserts "xy". The min keeps the unsigned
  // subtraction from wrapping when the text is already over the limit.
  const std::string accepted = Accepted(typed, limit - std::min(kept, limit));
  Replace(isAllSelected_ ? 0 : caret_, isAllSelected_ ? value_.size() : caret_, accepted);
}

void InputField::HandleKey(Input::Key key) {
  using enum Input::Key;
  // With everything selected, the two ends span the whole text, so either deleting key clears it
  // and the arrows go to its ends. Otherwise they are whole characters away: after a two-byte
  // character, Backspace removes both bytes.
  const size_t before = isAllSelected_ ? 0 : PreviousCharacter(value_, caret_);
  const size_t after = isAllSelected_ ? value_.size() : NextCharacter(value_, caret_);
  switch (key) {
    case Back:
      return Unfocus();
    case Enter:
      return isMultiline_ ? Insert("\n") : Unfocus();
    case Backspace:
      return Replace(before, isAllSelected_ ? after : caret_, "");
    case Delete:
      return Replace(isAllSelected_ ? before : caret_, after, "");
    case Left:
      return MoveCaret(before);
    case Right:
      return MoveCaret(after);
    case Home:
      return MoveCaret(0);
    case End:
      return MoveCaret(value_.size());
    case SelectAll:
      isAllSelected_ = true;
      return Show();
    case Paste:
      return Insert(Device::ClipboardText());
  }
}

void InputField::Replace(size_t from, size_t to, std::string_view with) {
  // Compared before the text is overwritten. Equal text raises nothing, so a listener that sets
  // the same text again does not loop.
  const bool differs = std::string_view(value_).substr(from, to - from) != with;
  value_.replace(from, to - from, with);
  // Refreshes the label before the change is reported, so listeners find text, caret and label in
  // agreement.
  MoveCaret(from + with.size());
  if (!differs) return;
  changed_.Invoke(GetNode());
  Changed.Raise(std::string(value_));
}

void InputField::MoveCaret(size_t offset) {
  caret_ = std::min(offset, value_.size());
  isAllSelected_ = false;
  Show();
}

Ref<Text> InputField::Label() const {
  if (label_) return label_;
  for (const Ref<Text>& text : GetNode()->GetAllBelow<Text>()) {
    // The placeholder may be a Text too, but it is hidden as soon as there is something to show.
    if (text->GetNode() != placeholder_) return text;
  }
  return {};
}

void InputField::Show() {
  if (placeholder_) placeholder_->SetActive(value_.empty());
  if (counter_) counter_->SetText(std::to_string(CharacterCount(value_)) + "/" + std::to_string(limit_));
  const Ref<Text> label = Label();
  if (!label) return;
  label->SetRich(false);
  label->SetWrapping(isMultiline_);
  label->SetText(value_);
  // Only the focused field gets a caret back, so this also removes it when the focus is lost.
  label->caret.reset();
  if (IsFocused()) label->caret = Text::Caret{caret_, isAllSelected_, RunSeconds()};
}

}  // namespace platform
