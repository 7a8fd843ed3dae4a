#include "core/log/my_logger.h"

namespace core {

// Makes its node's text the debug log's on-screen console.
class DebugConsole : public Component {
 public:
  void OnCreate() override { MyLogger::SetOutput(Get<Text>()); }
};

REGISTER_COMPONENT(DebugConsole);

}  // namespace core
