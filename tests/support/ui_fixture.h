// A bare application that shows one of the fixture scenes.
#pragma once

#include <gmock/gmock.h>

#include "platform/io/program.h"
#include "platform/prelude.h"
#include "platform/run/application.h"

namespace platform {

class UiFixture : public testing::Test {
 protected:
  UiFixture() {
    LogWritten().Add({RunOwner(), [this](const LogLine& line) { log.push_back(line.message); }});
  }
  ~UiFixture() override { EXPECT_THAT(log, testing::IsEmpty()); }

  void Open(std::string_view scene) {
    Stage::Load(scene);
    Steps(2);
  }

  void Steps(int count = 1) {
    for (int i = 0; i < count; ++i) application.Step();
  }

  // A test that expects lines clears them.
  std::vector<std::string> log;
  TemporaryFolder folder;
  Application application{{.dataFolder = folder.Path(),
                           .contentFolder = ProgramContentFolder().replace_filename("test-content")}};
};

}  // namespace platform
