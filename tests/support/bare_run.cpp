/*
 * Steps a bare application by whole frames while a log listener gathers lines of kind Error and
 * above, each with its trace. TakeErrors hands that list over and leaves it empty, and the
 * destructor checks what remains.
 */
#include "support/bare_run.h"

#include "app/settings.h"
#include "platform/run/run_state.h"

namespace support {

using namespace platform;

// `folder` and `network` are declared before `application`, so both exist when OptionsFor reads
// them here.
BareRunTest::BareRunTest() : application(std::make_unique<Application>(OptionsFor(folder.Path()))) {
  LogWritten().Add({RunOwner(), [this](const LogLine& line) {
                      if (line.kind >= LogKind::Error)
                        errors_.push_back(line.message + " [" + line.trace + "]");
                    }});
}

BareRunTest::~BareRunTest() {
  // Ends the application before the check, so that errors logged during its shutdown count too.
  application.reset();
  EXPECT_THAT(errors_, testing::IsEmpty());
}

ApplicationOptions BareRunTest::OptionsFor(const FilePath& dataFolder) const {
  return {.dataFolder = dataFolder,
          .contentFolder = app::ProgramContentFolder().replace_filename("test-content"),
          .scenes = {"BareCanvas", "Animated"},
          .network = network};
}

void BareRunTest::Step(int count) {
  for (int i = 0; i < count; ++i) application->Step();
}

void BareRunTest::Pass(double seconds) { Step(static_cast<int>(std::lround(seconds / FrameTime))); }

std::vector<std::string> BareRunTest::TakeErrors() { return std::exchange(errors_, {}); }

}  // namespace support
