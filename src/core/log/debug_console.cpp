#include "core/config/version_manager.h"
#include "core/log/my_logger.h"

namespace core {

// Makes its node's text the debug log's on-screen console. Every lobby switches the log on, so players'
// builds must not have one.
class DebugConsole : public Component {
 public:
  void OnCreate() override {
    if (VersionManager::IsDevelopmentBuild()) MyLogger::SetOutput(Get<Text>());
  }
};

REGISTER_COMPONENT(DebugConsole);

}  // namespace core
