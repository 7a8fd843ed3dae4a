// Where the game begins: keeps the first scene's canvas for the whole run and opens the splash.
#pragma once

#include "core/prelude.h"

namespace core {

class DontDestroyScene : public Component {
 public:
  struct Statics {
    Ref<Node> DontDestroyCanvas;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void OnCreate() override;
  void Start() override;

  Ref<Node> PokerBackground;
  Ref<Node> BingoBackground;
};

}  // namespace core
