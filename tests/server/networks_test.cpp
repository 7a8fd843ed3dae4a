/*
 * Sends requests through the two client networks and checks what the client is told against what
 * the server's accounts then hold. DirectNetwork works on the fixture's services directly and
 * takes scripted faults; CurlNetwork reaches the same services through HttpServer. An exchange is
 * shared between test and network, so a test can keep it, pump again and read its outcome later.
 * Deadlines follow the fixture's simulated clock, which moves when a test advances it, and a
 * network notices the change at its next Pump.
 */
#include "platform/net/curl_network.h"
#include "server/direct_network.h"
#include "server/http_server.h"
#include "stand_in_test.h"

namespace server {
namespace {

using platform::Exchange;

// Pumps once, so a caller sees what a single pump achieves; an exchange still open on return needs
// further pumps on the same network.
std::shared_ptr<Exchange> Start(platform::Network& network, platform::WebRequest request) {
  const auto exchange = std::make_shared<Exchange>(Exchange{std::move(request)});
  network.Send(exchange);
  network.Pump();
  return exchange;
}

using NetworksTest = StandInTest;

TEST_F(NetworksTest, ScriptedFaultsTakeTheirTurnsAndOnlyALostReplyReachesTheServer) {
  TestPlayer ann(*this, "Ann");
  const Chips before = ann.Stored().balance;
  DirectNetwork network(*services);
  const std::string endpoint = "tutorial/sceneFinished";
  const auto finish = [&] {
    return Start(network, {DirectNetwork::BaseUrl() + endpoint,
                           R"({"step": 100})",
                           {{"Authorization", "Bearer " + ann.accessToken}}});
  };
  // Faults are used up in the order scripted, one per matching request, even though these two
  // calls name the endpoint differently. The six requests below therefore meet 500, 500, hang,
  // connection failure, lost reply and delay, and reordering either list breaks the expectations.
  network.Script(endpoint, Fault::Answer(500, "broken"), 2);
  for (const Fault& fault :
       {Fault::Hang(), Fault::ConnectionFailure(), Fault::LostReply(), Fault::Delay(2)}) {
    network.Script("tutorial/", fault);
  }

  EXPECT_EQ(finish()->body, "broken");
  EXPECT_EQ(finish()->body, "broken");
  EXPECT_FALSE(finish()->isDone);
  EXPECT_NE(finish()->error, "");
  // Four requests have been used by now, and none of them has credited the account. The next one
  // also stays open, yet the balance rises, which tells a lost reply from a hang.
  EXPECT_EQ(ann.Stored().balance, before);
  EXPECT_FALSE(finish()->isDone);
  EXPECT_GT(ann.Stored().balance, before);

  const auto delayed = finish();
  EXPECT_FALSE(delayed->isDone);
  clock->Advance(2);
  network.Pump();
  EXPECT_EQ(delayed->body, R"({"status":true})");
  // The count covers what the client sent, so it includes the requests that never reached the
  // server.
  EXPECT_EQ(network.RequestsTo(endpoint).size(), 6u);
}

// A reply cut off on its way is a failure to the client, though the server has acted on the request.
TEST_F(NetworksTest, ACutOffReplyFailsAfterTheServerActed) {
  TestPlayer ann(*this, "Ann");
  const Chips before = ann.Stored().balance;
  DirectNetwork network(*services);
  network.Script("tutorial/", Fault::CutOff());
  const auto exchange = Start(network, {DirectNetwork::BaseUrl() + "tutorial/sceneFinished",
                                        R"({"step": 100})",
                                        {{"Authorization", "Bearer " + ann.accessToken}}});
  EXPECT_TRUE(exchange->isDone);
  EXPECT_EQ(exchange->body, "");
  EXPECT_NE(exchange->error, "");
  EXPECT_GT(ann.Stored().balance, before);
}

// A lost reply and a hang fail once they have been silent for as long as a real transfer would wait.
TEST_F(NetworksTest, SilentExchangesFailAfterAMinute) {
  TestPlayer ann(*this, "Ann");
  DirectNetwork network(*services);
  network.Script("tutorial/", Fault::LostReply());
  network.Script("tutorial/", Fault::Hang());
  const auto send = [&] {
    return Start(network, {DirectNetwork::BaseUrl() + "tutorial/sceneFinished",
                           R"({"step": 100})",
                           {{"Authorization", "Bearer " + ann.accessToken}}});
  };
  const auto lost = send();
  const auto hung = send();
  // Both exchanges began at the same simulated moment, so stopping one second short and then
  // adding that second pins the limit: open at StalledSeconds - 1, failed at StalledSeconds.
  clock->Advance(platform::StalledSeconds - 1);
  network.Pump();
  EXPECT_FALSE(lost->isDone || hung->isDone);
  clock->Advance(1);
  network.Pump();
  EXPECT_TRUE(lost->isDone && hung->isDone);
  EXPECT_NE(lost->error, "");
  EXPECT_EQ(network.OpenExchanges(), 0u);
}

// A request that reaches the server twice is answered as the first was, and credits no more than one.
TEST_F(NetworksTest, ARepeatedRequestChangesNothingMore) {
  TestPlayer ann(*this, "Ann");
  TestPlayer bob(*this, "Bob");
  DirectNetwork network(*services);
  const auto finish = [&](const TestPlayer& player) {
    return Start(network, {DirectNetwork::BaseUrl() + "tutorial/sceneFinished",
                           R"({"step": 100})",
                           {{"Authorization", "Bearer " + player.accessToken}}});
  };
  const Chips before = ann.Stored().balance;
  // One fault is scripted, and Ann's request uses it up, so she must finish before Bob. His plain
  // request then shows what a single credit comes to, and equal balances prove that hers was not
  // doubled without naming the amount.
  network.Script("tutorial/", Fault::Repeated());
  const auto repeated = finish(ann);
  finish(bob);
  EXPECT_TRUE(repeated->isDone);
  EXPECT_EQ(repeated->body, R"({"status":true})");
  EXPECT_GT(ann.Stored().balance, before);
  EXPECT_EQ(ann.Stored().balance, bob.Stored().balance);
}

TEST_F(NetworksTest, HttpCarriesALongPollAndSurvivesAClientThatLeaves) {
  TestPlayer ann = Veteran();
  const std::string request = ann.RequestMatch(1)["matchRequest"]["id"].AsString();
  HttpServer http(*services, 0);
  platform::CurlNetwork network;
  const platform::WebRequest poll{http.BaseUrl() + "matcherEvent?matchRequest=" + request,
                                  std::nullopt,
                                  {{"Authorization", "Bearer " + ann.accessToken}}};
  // Client and server take turns on this one thread, so both must be pumped for either to
  // progress. The cap of 2000 turns makes a missing reply fail an expectation instead of hanging
  // the test.
  const auto pumpUntilDone = [&](const Exchange& exchange) {
    for (int pumps = 0; pumps < 2000 && !exchange.isDone; ++pumps) {
      network.Pump();
      http.Pump(0.002);
    }
  };
  const auto exchangeOnce = [&] {
    const auto check = Start(network, {http.BaseUrl() + "latencyCheck", R"({"clientTime": "noon"})"});
    pumpUntilDone(*check);
    EXPECT_EQ(Json::Parse(check->body)["clientTime"], "noon");
  };

  const auto abandoned = Start(network, poll), waiting = Start(network, poll);
  // The short exchange also pumps the two polls along. The one after the abort gives both sides
  // turns to drop the abandoned poll, and shows that the server still answers others while the
  // second poll stays open.
  exchangeOnce();
  abandoned->isAborted = true;
  exchangeOnce();
  EXPECT_FALSE(waiting->isDone);

  // The match becomes due by simulated time, so the waiting poll can now be answered. Ann has not
  // joined, so the game is compared with the server's own table.
  clock->Advance(2);
  pumpUntilDone(*waiting);
  EXPECT_EQ(Json::Parse(waiting->body)["events"].At(0)["event"]["game"], ann.Table().gameId);
}

}  // namespace
}  // namespace server
