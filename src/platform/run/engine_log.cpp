/*
 * Turns messages and exceptions into log lines, filters them, prints them if the options say so
 * and raises them to listeners. Filter, signal and nesting depth belong to the current
 * application, so each run has its own.
 */
#include "platform/run/engine_log.h"

#include <fmt/format.h>

#include <array>

#include "platform/run/application.h"
#include "platform/run/run_state.h"
#include "platform/scene/component.h"

namespace platform {
namespace {

// A listener may log, but one that fails on every line must not hear its own failures for ever.
constexpr int MostNestedLines = 2;

struct Log {
  std::function<std::string(std::string_view)> filter;
  Signal<const LogLine&> written;
  int depth = 0;
};

void Print(const LogLine& line) {
  // Indexed by LogKind, so the order must match the enum's.
  constexpr std::array Prefixes = {"", "warning: ", "error: ", "exception: "};
  const std::string place = line.trace.empty() ? "" : " [" + line.trace + "]";
  std::fputs(fmt::format("{}{}{}\n", Prefixes[static_cast<int>(line.kind)], line.message, place).c_str(),
             stderr);
}

void Write(LogKind kind, std::string_view message, std::string trace = "") {
  LogLine line{kind, std::string(message), std::move(trace)};
  // Without an application there is no run state to hold a filter or listeners, so the line goes
  // straight to standard error.
  if (!Application::Exists()) return Print(line);

  Log& log = RunState<Log>();
  if (log.filter) line.message = log.filter(message);
  if (Application::Current().Options().printsLog) Print(line);
  // A line from outside is raised at depth 0 and one logged by its listener at depth 1. A third,
  // logged while that is heard, meets depth 2: it may be printed but is not raised.
  if (log.depth >= MostNestedLines) return;
  ++log.depth;
  log.written.Raise(line);
  --log.depth;
}

std::string Describe(const Ref<Object>& source) {
  if (const Ref<Node> node = source.As<Node>()) return node->Path();
  const Ref<Component> component = source.As<Component>();
  // A component without a node has no path to name, so the trace stays empty.
  if (!component || !component->GetNode()) return "";
  const std::string_view type = component->TypeName();
  return fmt::format("{} on {}", type.empty() ? "A component" : type, component->GetNode()->Path());
}

}  // namespace

void EngineLog::Info(std::string_view message) { Write(LogKind::Info, message); }

void EngineLog::Warning(std::string_view message) { Write(LogKind::Warning, message); }

void EngineLog::Error(std::string_view message) { Write(LogKind::Error, message); }

void EngineLog::Exception(const std::exception& error, const Ref<Object>& source) {
  Write(LogKind::Exception, error.what(), Describe(source));
}

void EngineLog::SetFilter(std::function<std::string(std::string_view)> filter) {
  RunState<Log>().filter = std::move(filter);
}

Signal<const LogLine&>& LogWritten() { return RunState<Log>().written; }

}  // namespace platform
