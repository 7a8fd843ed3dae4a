// A popup of several pages, with a bullet for each and buttons to the next and the previous.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

class Paging : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Turns that many pages, forwards or back.
  void NextStep(int step);
  // Raises PagingPopupClosed; whoever listens closes the popup.
  void Close();

  std::string Name;
  std::vector<Ref<Node>> Steps;
  std::vector<Ref<Image>> StepsBullets;
  Ref<Button> NextBtn;
  Ref<Button> PrevBtn;
  int CurrentStep = 0;
};

}  // namespace core
