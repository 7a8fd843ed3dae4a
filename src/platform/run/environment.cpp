/*
 * Answers questions about the run from the current application's options and state, and so throws
 * when no application exists.
 */
#include "platform/run/environment.h"

#include "platform/motion/scheduler.h"
#include "platform/run/application.h"
#include "platform/run/run_state.h"

namespace platform {
namespace {

const ApplicationOptions& Options() { return Application::Current().Options(); }

struct RunRandom {
  RandomSource source{Options().seed};
};

}  // namespace

const BuildInfo& Build() { return Options().build; }

const FilePath& DataFolder() { return Options().dataFolder; }

FilePath ShippedBundlePath(std::string_view name) { return Options().contentFolder / "bundles" / name; }

RandomSource& Random() { return RunState<RunRandom>().source; }

DateTime UtcNow() { return Options().clock->UtcNow(); }

DateTime LocalNow() { return ToLocal(UtcNow()); }

// The offset is asked for the given moment, not for now, as a zone's offset can change over the
// year.
DateTime ToLocal(DateTime utc) { return utc.AddSeconds(Options().clock->ZoneOffsetSeconds(utc)); }

// Counts steps, not real time: 90 steps give 1.5 seconds however long they took.
double RunSeconds() { return static_cast<double>(Scheduler::Current().StepCount()) * FrameTime; }

void QuitApplication() { Application::Current().Quit(); }

}  // namespace platform
