// A room button that leads nowhere.
#pragma once

#include "bingo/prelude.h"

namespace bingo {

class BingoRoomButton : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Click() {}

  int RoomNumber = 0;
};

}  // namespace bingo
