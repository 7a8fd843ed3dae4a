// An application with the tests' content and nothing of the game.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/run/application.h"

namespace support {

// Fails on any error or exception in the engine log that the test has not taken.
class BareRunTest : public testing::Test {
 protected:
  // Takes requests and never answers.
  struct SilentNetwork : platform::Network {
    void Send(std::shared_ptr<platform::Exchange> exchange) override { sent.push_back(std::move(exchange)); }
    void Pump() override {}
    bool IsReachable() const override { return true; }
    std::vector<std::shared_ptr<platform::Exchange>> sent;
  };

  BareRunTest();
  ~BareRunTest() override;

  platform::ApplicationOptions OptionsFor(const platform::FilePath& dataFolder) const;
  void Step(int count = 1);
  void Pass(double seconds);
  // Each as "message [trace]".
  std::vector<std::string> TakeErrors();

  platform::TemporaryFolder folder;
  std::shared_ptr<SilentNetwork> network = std::make_shared<SilentNetwork>();
  std::unique_ptr<platform::Application> application;

 private:
  std::vector<std::string> errors_;
};

}  // namespace support
