// The lobby's sort switch, which stores and shows its setting.
#pragma once

#include "bingo/prelude.h"

namespace bingo {

class BingoSortHandler : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Toggle();

  Ref<Node> Toggler;
  Ref<Node> ToggleOnPos;
  Ref<Node> ToggleOffPos;

 private:
  int IsOn = 1;
};

}  // namespace bingo
