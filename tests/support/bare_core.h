// A run with only the error hub and the server link, against the stand-in: no splash, login or lobby.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log/error_manager.h"
#include "core/net/callbacks.h"
#include "platform/run/application.h"
#include "server/direct_network.h"

namespace support {

class BareCoreTest : public testing::Test {
 protected:
  struct Answer {
    std::string status;
    std::string res;
  };

  BareCoreTest();
  ~BareCoreTest() override;

  void Pass(double seconds);
  // Creates a player on the stand-in and fetches an access token.
  void SignIn();
  // Adds what it hears to `answers`.
  core::CallbackWithStatusFunction Recorder();
  // From now on counts the bare raises of this event in `raised`.
  void Count(const std::string& eventName);

  // The endpoint gives these replies in turn, and after them none at all.
  void Replies(const std::string& endpoint, const std::vector<std::string>& bodies);
  int Sent(const std::string& endpoint) const;
  // The messages of the error records so far.
  std::vector<std::string> Errors() const;
  void Click(std::string_view path);

  platform::TemporaryFolder folder;
  std::shared_ptr<platform::SimulatedClock> clock;
  std::unique_ptr<server::Services> services;
  std::shared_ptr<server::DirectNetwork> network;
  std::vector<Answer> answers;
  std::vector<core::LogRecord> errors;
  std::map<std::string, int> raised;
  std::unique_ptr<platform::Application> application;
  // Outlives scene loads.
  platform::Ref<platform::Node> persistent;
};

}  // namespace support
