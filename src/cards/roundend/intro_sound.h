// Plays a room's intro once, when the opening popup of a game from the lobby has gone.
#pragma once

#include "cards/prelude.h"

namespace cards {

// Its node carries an `Audio` with the clip, and is destroyed when there is nothing more to play.
class IntroSound : public Component {
 public:
  void OnCreate() override;

  void Play();

 private:
  Routine DestroyWhenSilent();
};

}  // namespace cards
