/*
 * Runs the action on destruction and logs a std::exception, since a throw escaping a destructor
 * ends the program.
 */
#include "platform/motion/scope_guard.h"

#include "platform/run/engine_log.h"

namespace platform {

ScopeGuard::~ScopeGuard() {
  try {
    if (action_) action_();
  } catch (const std::exception& error) {
    EngineLog::Exception(error);
  }
}

}  // namespace platform
