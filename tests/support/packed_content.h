// Content that a test writes and packs for itself. Its suite must link the packer.
#pragma once

#include <gmock/gmock.h>

#include "pack/packer.h"
#include "platform/assets/bundle.h"
#include "platform/run/application.h"
#include "platform/scene/node.h"

namespace support {

class PackedContent : public testing::Test {
 protected:
  platform::FilePath Path(const std::string& name) const { return folder_.Path() / name; }
  void Write(const std::string& source, std::string_view text) const {
    platform::WriteFile(Path("src") / source, text);
  }
  pack::PackResult Pack() const { return pack::Pack({{Path("src")}, Path("out"), Path("cache")}); }

  // Packs, and starts an application on the result that has no scene and no game.
  void Start() {
    ASSERT_THAT(Pack().errors, testing::IsEmpty());
    application_.reset();
    application_.emplace(platform::ApplicationOptions{.dataFolder = Path("data"),
                                                      .contentFolder = Path("out"),
                                                      .clock = std::make_shared<platform::SystemClock>()});
  }

 private:
  platform::TemporaryFolder folder_;
  std::optional<platform::Application> application_;
};

}  // namespace support
