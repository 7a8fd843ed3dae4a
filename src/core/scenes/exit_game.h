// The operations behind the buttons of the exit and error popups.
#pragma once

#include "core/prelude.h"

namespace core {

class ExitGame : public Component {
 public:
  void Declare(Declaration& declare) override;

  static void Quit();
  static void Restart();
};

}  // namespace core
