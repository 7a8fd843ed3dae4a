// The way from a table back to the lobby: it covers the screen, frees the table and refreshes the player.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

class BackToLobby : public Component {
 public:
  // `neededBundles` are the room's own, unloaded on top of those that every table uses. A second call
  // does nothing.
  void GoBackToLobby(const std::vector<std::string>& neededBundles = {});
  // Hears the user data. Without it the player goes through the splash, which logs in again.
  void SaveDataAndGoToLobby(const std::string& status, const std::string& text);

 private:
  bool isLeaving_ = false;
};

}  // namespace core
