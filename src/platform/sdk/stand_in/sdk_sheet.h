// What a stand-in SDK shows on top of the game: a sheet, a video or a banner that the player answers.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace platform {

class Button;
class Image;
class InputField;
class Text;

class SdkSheet : public Component {
 public:
  // Makes the resource "Sdk/`name`", which stays through scene loads until it is closed.
  static Ref<SdkSheet> Open(std::string_view name);

  void Declare(Declaration& declare) override;
  void Update() override;

  void Accept();
  void Decline();
  bool IsAnswered() const { return answer_ != Answer::None; }
  bool IsAccepted() const { return answer_ == Answer::Accepted; }
  // Its animator takes it away.
  void Close();

  // Each sheet has those that it needs.
  Ref<Text> Title;
  Ref<Text> Detail;
  Ref<Image> Progress;
  Ref<InputField> Entry;
  // Works only while the entry is filled in.
  Ref<Button> EntryButton;

 private:
  enum class Answer { None, Accepted, Declined };

  Answer answer_ = Answer::None;
};

// Waits for the player's answer and closes the sheet; true when it was accepted.
Task<bool> AnswerTo(Ref<SdkSheet> sheet);

}  // namespace platform
