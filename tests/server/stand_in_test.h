// The fixture of the stand-in's tests, and a player who speaks the protocol without a game around it.
#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "server/services.h"

namespace platform {

inline void PrintTo(const Json& json, std::ostream* out) { *out << json.Dump(); }

}  // namespace platform

namespace server {

class StandInTest;

class TestPlayer {
 public:
  // Signs up as a guest.
  TestPlayer(StandInTest& test, const std::string& deviceId);

  // The body gains "user" and "ref_token" unless it has them. Send answers as it comes; the others expect a
  // 200.
  Reply Send(const std::string& endpoint, Json body = Json::Object());
  Json Post(const std::string& endpoint, Json body = Json::Object());
  Json Get(const std::string& target);
  Json UserData() { return Get("getUserData?ref_token=" + refreshToken); }
  void RenewToken();

  Json RequestMatch(int room, int round = 1, int multiplier = 1);
  // Waits for the match and returns the join reply.
  Json Join(const Json& matchReply);
  Json Enter(int room, int round = 1, int multiplier = 1) {
    return Join(RequestMatch(room, round, multiplier));
  }
  Json StartTutorial(const std::string& endpoint, int gameNumber);
  // Stamps the action as the client does.
  Reply Act(const std::string& actionName, Json payload = Json::Object());
  void PlayGoodAction();
  // Lets time pass until it is this player's turn or the round is over.
  void AwaitTurn();
  // Returns the payload of "userUpdates".
  Json PlayRound();

  TableView Table() const;
  Account Stored() const;
  // The items of this type, or of this action, in the player's stream.
  std::vector<Json> Items(const std::string& kind) const;

  std::string id, refreshToken, accessToken, gameId;

 private:
  StandInTest& test_;
  int stamps_ = 0;
};

class StandInTest : public testing::Test {
 public:
  StandInTest();

  // Lets time pass while a long poll waits.
  Reply Ask(const std::string& target, const std::optional<Json>& body = {},
            const std::string& accessToken = "");
  Json AskJson(const std::string& target, const std::optional<Json>& body = {});
  void Wait(double seconds);
  void Restart();
  // Has finished the tutorials, and can enter every room.
  TestPlayer Veteran(const std::string& deviceId = "veteran");

  platform::TemporaryFolder folder;
  const FilePath content = folder.Path() / "content";
  const FilePath data = folder.Path() / "data";
  std::shared_ptr<platform::SimulatedClock> clock =
      std::make_shared<platform::SimulatedClock>(DateTime(2026, 12, 26));
  std::unique_ptr<Services> services;
};

}  // namespace server
