// The menu's pages that only tell and link: about, help and support.
#pragma once

#include <string>

#include "lobby/lobby/web_pages.h"
#include "lobby/prelude.h"
#include "platform/ui/input_field.h"

namespace lobby {

class About : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Saves a picture of the page, with the player's id on it, in the data folder.
  static void CopyUserId();
  void OpenUrl(const std::string& url) { OpenWebPage(url); }

 private:
  Ref<InputField> PlayerIdField;
  Ref<Text> PlayerIdPlaceholder;
  Ref<Text> VersionText;
};

class Help : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Each takes the place of the help popup.
  void ShowHandRanks();
  void ShowBingoHowToPlay();
  void OpenUrl(const std::string& url) { OpenWebPage(url); }
};

class ContactSupport : public Component {
 public:
  void Declare(Declaration& declare) override;

  static void OpenSupport();
};

}  // namespace lobby
