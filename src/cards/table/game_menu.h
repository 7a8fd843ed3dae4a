// The small menu of both tables: sound, help and the way out.
#pragma once

#include <string_view>

#include "cards/prelude.h"

namespace cards {

class GameMenu : public Component {
 public:
  void Declare(Declaration& declare) override;

  void ShowHide();
  void ToggleSound();
  void ShowHandRankings();
  void ShowHowToPlay();
  void CloseHowToPlay();
  void ShowQuitPopup();
  void QuitGame(const Ref<Node>& popup);
  void BackToLobby();

  Ref<Node> Menu;
  Ref<Node> SoundOn;
  Ref<Node> SoundOff;

 private:
  void ShowSoundIcon();
  Ref<Node> Open(std::string_view path);
};

}  // namespace cards
