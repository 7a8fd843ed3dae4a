/*
 * Runs the server's services inside the test process, on temporary folders and a simulated clock,
 * and plays the client's side against them. TestPlayer sends its requests through
 * StandInTest::Ask, which advances the clock until a reply arrives, so long polls take no real
 * waiting. Signing up fills in the id and tokens that later requests carry, and joining a match or
 * starting a tutorial sets the game id that actions need. State such as accounts and tables is
 * read straight from the services.
 */
#include "stand_in_test.h"

#include <fmt/format.h>

namespace server {
namespace {

// A quarter is exact in binary, so repeated subtraction gathers no rounding error: 3 seconds are
// exactly 12 ticks.
constexpr double TickSeconds = 0.25;

// Throws on any other status, so a test stops at the request that failed and shows its body.
Json Parsed(const Reply& reply) {
  if (reply.status != 200) throw std::runtime_error(fmt::format("Status {}: {}", reply.status, reply.body));
  return Json::ParseValue(reply.body);
}

}  // namespace

StandInTest::StandInTest() {
  std::filesystem::create_directories(content);
  // The parent folder must exist before this copy, and the config must be in place before Restart
  // creates the services.
  std::filesystem::copy(KESTRUNE_CONFIG_FOLDER, content / "config");
  Restart();
}

Reply StandInTest::Ask(const std::string& target, const std::optional<Json>& body,
                       const std::string& accessToken) {
  Request request = Request::For(target);
  if (body) request.body = body->Dump();
  request.authorization = "Bearer " + accessToken;

  // The callback holds its own share of the reply, because a poll may be answered after Ask has
  // given up and returned.
  const auto reply = std::make_shared<std::optional<Reply>>();
  services->Handle(request, [reply](Reply answer) { *reply = std::move(answer); });
  for (double waited = 0; !*reply && waited < 3; waited += TickSeconds) Wait(TickSeconds);
  // Throws if nothing came within 3 simulated seconds. A reply given at once costs no simulated
  // time.
  return reply->value();
}

Json StandInTest::AskJson(const std::string& target, const std::optional<Json>& body) {
  return Parsed(Ask(target, body));
}

// Rounds up to whole ticks: Wait(0.3) runs two and moves the clock by 0.5. The clock moves first,
// so each Tick sees the new time.
void StandInTest::Wait(double seconds) {
  for (; seconds > 0; seconds -= TickSeconds) {
    clock->Advance(TickSeconds);
    services->Tick();
  }
}

void StandInTest::Restart() {
  // The old services must be gone before new ones open the same data folder; assigning alone would
  // build the new ones first. Folders and clock carry over, and players stay usable because they
  // refer to the fixture.
  services.reset();
  services = std::make_unique<Services>(ServicesOptions{data, content, 7, clock});
}

TestPlayer StandInTest::Veteran(const std::string& deviceId) {
  TestPlayer player(*this, deviceId);
  services->Grant(player.id, "tutorials");
  services->Grant(player.id, "level", "30");
  services->Grant(player.id, "chips", "100000000");
  services->ChangeAccount(player.id, [](Account& account) {
    for (const int room : {1000, 1001, 1002}) account.rooms[room].album = {0, 1, 2, 3, 4, 5};
  });
  return player;
}

// The order matters: Send adds the id and refresh token to the login, so both must be set first.
// Until RenewToken runs, the access token is empty.
TestPlayer::TestPlayer(StandInTest& test, const std::string& deviceId) : test_(test) {
  const Json created = test.AskJson("createUser", Json::Object({{"deviceId", deviceId}}));
  id = created["id"].AsString();
  refreshToken = created["ref_token"].AsString();
  Post("guestLogin", Json::Object({{"name", deviceId}, {"image", 3}, {"isMale", false}}));
  RenewToken();
}

Reply TestPlayer::Send(const std::string& endpoint, Json body) {
  // Values the caller has set are kept, so a test can send another user or token.
  if (!body.Has("user")) body.Set("user", id);
  if (!body.Has("ref_token")) body.Set("ref_token", refreshToken);
  return test_.Ask(endpoint, body, accessToken);
}

Json TestPlayer::Post(const std::string& endpoint, Json body) {
  return Parsed(Send(endpoint, std::move(body)));
}

Json TestPlayer::Get(const std::string& target) { return Parsed(test_.Ask(target, {}, accessToken)); }

void TestPlayer::RenewToken() {
  accessToken =
      Get(fmt::format("userAccessToken?id={}&ref_token={}", id, refreshToken))["accessToken"].AsString();
}

Json TestPlayer::RequestMatch(int room, int round, int multiplier) {
  return Post("matcherMatch",
              Json::Object({{"room", room}, {"round", round}, {"betMultiplier", multiplier}}));
}

// Reads the request's events from the start and takes the game from the first one. Ask's limit
// applies to the poll, so a match more than 3 simulated seconds away makes this throw.
Json TestPlayer::Join(const Json& matchReply) {
  const std::string request = matchReply["matchRequest"]["id"].AsString();
  const Json news = Get(fmt::format("matcherEvent?user={}&matchRequest={}&offset=0", id, request));
  gameId = news["events"].At(0)["event"]["game"].AsString();
  return Post("gameJoin", Json::Object({{"game", gameId}}));
}

Json TestPlayer::StartTutorial(const std::string& endpoint, int gameNumber) {
  const Json reply = Post(endpoint, Json::Object({{"gameNumber", gameNumber}}));
  gameId = reply["gameId"].AsString();
  Get(fmt::format("gameEvent?user={}&game={}&offset=0", id, gameId));
  return reply;
}

Reply TestPlayer::Act(const std::string& actionName, Json payload) {
  return Send(
      "gameAction",
      Json::Object(
          {{"game", gameId}, {"actionName", actionName}, {"serverTime", ++stamps_}, {"payload", payload}}));
}

void TestPlayer::PlayGoodAction() {
  const Json action = Table().goodAction;
  Parsed(Act(action["actionName"].AsString(), action["payload"]));
}

void TestPlayer::AwaitTurn() {
  // Looks before it waits, so a turn that is already here costs no time. It gives up after 100
  // waits of 4 seconds, 400 simulated seconds.
  for (int waits = 0; waits < 100; ++waits) {
    const TableView table = Table();
    if (table.isMyTurn || table.isOver) return;
    test_.Wait(4);
  }
  throw std::runtime_error("The turn never came");
}

Json TestPlayer::PlayRound() {
  RenewToken();
  // AwaitTurn also returns when the round ends, so the check for that must come between each wait
  // and the next action.
  for (AwaitTurn(); !Table().isOver; AwaitTurn()) PlayGoodAction();
  return Table().events.back()["payload"];
}

TableView TestPlayer::Table() const { return test_.services->FindTable(id).value(); }

Account TestPlayer::Stored() const { return test_.services->FindAccount(id).value(); }

std::vector<Json> TestPlayer::Items(const std::string& kind) const {
  std::vector<Json> items = Table().events;
  // Works on a copy of the events and drops an item when neither its type nor its action matches.
  std::erase_if(items, [&](const Json& item) {
    return item.StringOr("type") != kind && item.StringOr("action") != kind;
  });
  return items;
}

}  // namespace server
