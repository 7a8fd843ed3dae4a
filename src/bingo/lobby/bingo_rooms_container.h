// The holder of the room info popup.
#pragma once

#include "bingo/prelude.h"

namespace bingo {

class BingoRoomsContainer : public Component {
 public:
  void Declare(Declaration& declare) override;

  // At the end of the hiding animation.
  void FinishedHiding();
};

}  // namespace bingo
