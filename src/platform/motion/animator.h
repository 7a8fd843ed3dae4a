// A small state machine from content that plays keyframed clips on its node and those below it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/component.h"

namespace platform {

// Starts afresh whenever its node is activated, and stands still while disabled. A state or parameter
// that the content lacks is an error in the engine log.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;
  void Declare(Declaration& declare) override;
  void Check() override;
  void OnEnable() override;
  void OnDisable() override;

  // From the beginning of that state.
  void Play(std::string_view state);
  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsInState(std::string_view state) const;
  // How many times the present state's clip has played, with fractions.
  double StateProgress() const;

 private:
  friend void AdvanceAnimators();
  class Playback;
  std::unique_ptr<Playback> playback_;
};

// One phase of a step.
void AdvanceAnimators();

}  // namespace platform
