/*
 * Opens and closes the menu panel, switches the sound, and opens the help screens and the quit
 * popup. The mute flag lives in the shared `SoundManager`, and the two icons merely mirror it.
 * Leaving goes through the current `TableLogic`, so the same menu works at whichever table is
 * running.
 */
#include "cards/table/game_menu.h"

#include "cards/table/table_logic.h"
#include "core/log/error_manager.h"
#include "core/sound/sound_manager.h"

namespace cards {

REGISTER_COMPONENT(GameMenu);

void GameMenu::Declare(Declaration& declare) {
  declare.Field("Menu", Menu);
  declare.Field("SoundOn", SoundOn);
  declare.Field("SoundOff", SoundOff);
  // The names are plain strings, so renaming a method leaves its operation's name unchanged.
  // `QuitGame` isn't among them because `ShowQuitPopup` attaches it in code.
  declare.Operation("ShowHide", this, &GameMenu::ShowHide);
  declare.Operation("ToggleSound", this, &GameMenu::ToggleSound);
  declare.Operation("ShowHandRankings", this, &GameMenu::ShowHandRankings);
  declare.Operation("ShowHowToPlay", this, &GameMenu::ShowHowToPlay);
  declare.Operation("CloseHowToPlay", this, &GameMenu::CloseHowToPlay);
  declare.Operation("ShowQuitPopup", this, &GameMenu::ShowQuitPopup);
  declare.Operation("BackToLobby", this, &GameMenu::BackToLobby);
}

void GameMenu::ShowHide() {
  const bool isOpening = !Menu->IsActive();
  Menu->SetActive(isOpening);
  // The icons are brought in line with the shared flag at each opening.
  if (isOpening) ShowSoundIcon();
  EventManager::TriggerEvent(isOpening ? eventNames::GameMenuOpened : eventNames::GameMenuClosed);
}

void GameMenu::ShowSoundIcon() {
  const bool isMute = SoundManager::Shared().IsMuteSound;
  SoundOn->SetActive(!isMute);
  SoundOff->SetActive(isMute);
}

void GameMenu::ToggleSound() {
  // A reference, so the flip writes straight to the shared flag; the icons, `ToggleSound` and the
  // log all come after it.
  bool& isMute = SoundManager::Shared().IsMuteSound;
  isMute = !isMute;
  ShowSoundIcon();
  SoundManager::ToggleSound();
  ErrorManager::ClientLog("Toggle Sound Game", BoolText(isMute));
}

Ref<Node> GameMenu::Open(std::string_view path) {
  // Created beside the menu rather than under it.
  return Resources().LoadTemplate(path).Create(GetNode()->Parent());
}

void GameMenu::ShowHandRankings() { Open("Prefabs/Game/HandRankings"); }
void GameMenu::ShowHowToPlay() { Open("Prefabs/BingoGame/BingoHowToPlay"); }
void GameMenu::CloseHowToPlay() { ErrorManager::ClientLog("Bingo HowToPlay Closed"); }

// Asks the table, since the match status still tells of the last round until the next one's request is
// answered.
void GameMenu::ShowQuitPopup() {
  // After the round there is nothing to confirm, so no popup is opened.
  if (TableLogic::Current()->IsRoundEnded()) return BackToLobby();
  const Ref<Node> popup = Open("Prefabs/Game/BackToLobby");
  popup->Child<Button>("ExitButton")->Clicked.Add({this, [this, popup] { QuitGame(popup); }});
}

void GameMenu::QuitGame(const Ref<Node>& popup) {
  ErrorManager::ClientLog("QuitGame Clicked");
  Destroy(popup);
  TableLogic::Current()->Quit();
}

void GameMenu::BackToLobby() { TableLogic::Current()->BackToLobby(); }

}  // namespace cards
