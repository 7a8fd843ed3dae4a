// The platform's own log: warnings, errors and the exceptions that escaped a callback.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/object.h"

namespace platform {

enum class LogKind { Info, Warning, Error, Exception };

struct LogLine {
  LogKind kind;
  std::string message;
  // Where it arose, when that is known.
  std::string trace;
};

namespace EngineLog {

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
// The trace names `source`, the owner of the code that threw.
void Exception(const std::exception& error, const Ref<Object>& source = {});

// Every message passes the filter before it is written or heard: the place to mask secrets.
void SetFilter(std::function<std::string(std::string_view)> filter);

}  // namespace EngineLog
}  // namespace platform
