// The maintenance screen: the server's message, a countdown to the announced end, and the way back in.
#pragma once

#include <string>

#include "core/config/versions_file.h"
#include "core/prelude.h"

namespace core {

class Timer;

class UnderMaintenance : public Component {
 public:
  // Creates the screen on the scene's "Canvas".
  static void Show(const MaintenanceNotice& notice);

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void TryAgain();
  void Connect();

  Ref<Node> Completed;
  Ref<Button> B_Connect;
  Ref<Button> B_TryAgain;
  Ref<Node> B_ContactSupport;
  Ref<Text> Message;
  Ref<Text> TimeText;
  Ref<Timer> MaintanenceTimer;

 private:
  void Init(const MaintenanceNotice& notice);
  void GetVersionsFileCallback(const std::string& status, const std::string& text);
  void FinishedMaintenance();
};

}  // namespace core
