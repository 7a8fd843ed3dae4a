/*
 * Keeps one console per run in RunState, shared by the static methods. Debug masks a line, adds it
 * to the console when that is enabled and has an output, and writes it to the engine log in any
 * case. Nothing shows on screen until Init, SetOutput and SetDebugEnabled(true) have all been
 * called, in whatever order.
 */
#include "core/log/my_logger.h"

#include "core/config/version_manager.h"
#include "core/log/secrets.h"
#include "platform/sdk/analytics.h"

namespace core {
namespace {

struct Console {
  Ref<Text> output;
  std::vector<std::string> lines;
  // Until Init the console keeps nothing, and so stays blank.
  size_t NumOfLines = 0;
  bool isDebugEnabled = false;
};

// The names stand in the numeric order of LogKind, as the value is the index; `at` throws for a
// value past the fourth.
std::string_view KindName(LogKind kind) {
  static constexpr std::array names = {"Log", "Warning", "Error", "Exception"};
  return names.at(static_cast<size_t>(kind));
}

}  // namespace

void MyLogger::Debug(std::string_view text) {
  const std::string line = MaskSecrets(text);
  Console& console = RunState<Console>();
  if (console.isDebugEnabled && console.output && console.NumOfLines > 0) {
    console.lines.push_back(line);
    // With 20 lines kept, the 21st pushes out the oldest.
    if (console.lines.size() > console.NumOfLines) console.lines.erase(console.lines.begin());
    console.output->SetText(Join(console.lines, "\n"));
  }
  EngineLog::Info(line);
}

void MyLogger::Init() {
  Clear();
  RunState<Console>().NumOfLines = 20;
}

void MyLogger::Clear() { RunState<Console>().lines.clear(); }

void MyLogger::SetOutput(const Ref<Text>& output) { RunState<Console>().output = output; }

bool MyLogger::IsDebugEnabled() { return RunState<Console>().isDebugEnabled; }

void MyLogger::SetDebugEnabled(bool isEnabled) { RunState<Console>().isDebugEnabled = isEnabled; }

void MyLogger::GlobalErrorHandler(const LogLine& line) {
  if (const Ref<Text> info = Find<Text>("TB_GameInfo")) {
    info->SetText(fmt::format("{}\n{}\n{}\n", KindName(line.kind), line.message, line.trace));
  }
}

void MyLogger::VexelCustomEvent(std::string_view name, const Json& parameters) {
  if (!VersionManager::IsDevelopmentBuild()) RunState<Analytics>().CustomEvent(std::string(name), parameters);
}

}  // namespace core
