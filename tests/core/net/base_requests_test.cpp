/*
 * Tests how requests are resent, renewed, replaced or given up, and what their callbacks and the
 * logs then receive. Faults are queued per endpoint and used up in order; a request is sent
 * through HttpRequestHelper, simulated time passes, and the answers, request counts and errors are
 * compared. The table of failure cases covers one endpoint in depth, and the later tests cover
 * token renewal, waiting screens, other hosts, encoding and secrecy.
 */
#include <functional>

#include "core/net/base_helper.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_stats.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int Always = server::DirectNetwork::Always;
constexpr auto Endpoint = "bonus/hourly";
constexpr auto Url = "http://stand-in.invalid/bonus/hourly";
constexpr auto SeeLogs = "something went wrong. see logs.";

class RequestEngine : public support::BareCoreTest {
 protected:
  // Signing in first gives the requests a token to carry; the renewals counted in the tests come
  // on top of it.
  RequestEngine() { SignIn(); }
};

// One row of the table: the faults to queue and the traffic, answers and errors they must lead to.
struct FailureCase {
  std::string name;
  // What the endpoint does, and how often, before it answers "fine".
  std::vector<std::pair<Fault, int>> faults;
  // Counts every send of the endpoint, the first one included.
  int sends;
  int connectionTests;
  int renewals;
  // As "status|text".
  std::vector<std::string> heard;
  // A 500 that is handed over is logged under the endpoint, a request that is given up under its
  // full address.
  std::vector<std::string> errors;
};

class FailureRules : public RequestEngine, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRules, Hold) {
  const FailureCase& rule = GetParam();
  for (const auto& [fault, times] : rule.faults) network->Script(Endpoint, fault, times);
  // Queued last, so it answers once the faults have run out. After a fault that is itself queued
  // with Always it is never reached.
  network->Script(Endpoint, Fault::Answer(200, "fine"), Always);

  HttpRequestHelper::CollectHourlyBonusEvent(Recorder());
  // Long enough for an answer that is 8 seconds late to arrive, so the test would notice if it
  // were still delivered.
  Pass(15);

  std::vector<std::string> heard;
  // Success has an empty status, giving "|fine"; a 500 has its body as the status and no result,
  // giving "broken|".
  for (const Answer& answer : answers) heard.push_back(answer.status + "|" + answer.res);
  EXPECT_THAT(heard, ElementsAreArray(rule.heard));
  EXPECT_EQ(Sent(Endpoint), rule.sends);
  EXPECT_EQ(Sent("debug/testConnection"), rule.connectionTests);
  EXPECT_EQ(Sent("userAccessToken"), rule.renewals);
  EXPECT_THAT(Errors(), ElementsAreArray(rule.errors));
}

const Fault Plain500 = Fault::Answer(500, "broken");
// The hourly collect is one of the requests that a screen waits for, so its callback hears of the end.
const std::string GivenUp = std::string(RequestGivenUp) + "|";
// This body shortens the patience with 500s: it is handed over as soon as another 500 came before
// it, whether plain or of its own kind.
const Fault Special500 = Fault::Answer(500, SeeLogs);

Fault LateAnswer() {
  Fault fault = Fault::Answer(200, "late");
  fault.delay = 8;
  return fault;
}

// The kinds of failure are counted apart. Plain 500s allow three resends and cause no connection
// test; a 401 costs one renewal, so four sends go with three renewals; other failures and hangs
// cost one connection test each. In the last row two 503s and a hang make three tests, yet the
// request isn't given up as after three 503s, because the replacement for the hang starts a new
// count and its send, the fourth, succeeds.
INSTANTIATE_TEST_SUITE_P(
    RequestEngine, FailureRules,
    testing::ValuesIn(std::vector<FailureCase>{
        {"Success", {}, 1, 0, 0, {"|fine"}, {}},
        {"Three500sAreSurvived", {{Plain500, 3}}, 4, 0, 0, {"|fine"}, {}},
        {"TheFourth500IsHandedOver", {{Plain500, 4}}, 4, 0, 0, {"broken|"}, {Endpoint}},
        {"TheSpecial500IsResentOnce", {{Special500, 2}}, 2, 0, 0, {SeeLogs + std::string("|")}, {Endpoint}},
        {"TheSpecial500EndsPlainOnes",
         {{Plain500, 2}, {Special500, 1}},
         3,
         0,
         0,
         {SeeLogs + std::string("|")},
         {Endpoint}},
        {"A401RenewsTheToken", {{Fault::Answer(401), 1}}, 2, 0, 1, {"|fine"}, {}},
        {"Endless401sAreGivenUp", {{Fault::Answer(401), Always}}, 4, 0, 3, {GivenUp}, {Url}},
        {"TwoOtherFailuresAreSurvived",
         {{Fault::Answer(404), 1}, {Fault::ConnectionFailure(), 1}},
         3,
         2,
         0,
         {"|fine"},
         {}},
        {"TheThirdIsGivenUp", {{Fault::Answer(503), 3}}, 3, 3, 0, {GivenUp}, {Url}},
        {"AHangIsReplaced", {{Fault::Hang(), 1}}, 2, 1, 0, {"|fine"}, {}},
        {"ALateAnswerIsDropped", {{LateAnswer(), 1}}, 2, 1, 0, {"|fine"}, {}},
        {"AReplacementCountsAfresh", {{Fault::Answer(503), 2}, {Fault::Hang(), 1}}, 4, 3, 0, {"|fine"}, {}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(RequestEngine, HeldRequestsAreSentOnceWithTheRenewedToken) {
  // Two hours are enough for the access token to expire, so both requests below are refused at
  // first.
  clock->Advance(2 * 3600);
  const std::string expired = HttpRequestHelper::AccessToken();
  HttpRequestHelper::GetUserData(Recorder());
  HttpRequestHelper::GetUserData(Recorder());
  Pass(1);

  EXPECT_EQ(answers.size(), 2);
  EXPECT_EQ(Sent("userAccessToken"), 2);
  // Each request is refused once and resent once, 2 + 2 = 4. Two renewals come back, and a held
  // request released by both would raise the count.
  EXPECT_EQ(Sent("getUserData"), 4);
  EXPECT_NE(HttpRequestHelper::AccessToken(), expired);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RequestEngine, ARenewalRefusedThreeTimesEndsWithOneRestart) {
  Count(eventNames::Restart);
  network->Script(Endpoint, Fault::Answer(401));
  // Exactly three refusals are queued, so the renewal that the heartbeat needs later succeeds.
  network->Script("userAccessToken", Fault::Answer(401), 3);
  HttpRequestHelper::CollectHourlyBonusEvent(Recorder());
  Pass(10);
  EXPECT_EQ(Sent("userAccessToken"), 3);
  EXPECT_EQ(raised[eventNames::Restart], 1);

  // The next session's renewal does not revive the old one's request.
  network->Script("heartbeat", Fault::Answer(401));
  HttpRequestHelper::SendHeartBeat();
  Pass(1);
  // One refused send and one resend. The hourly request stays at its single send, since the
  // restart has dropped it from the held ones.
  EXPECT_EQ(Sent("heartbeat"), 2);
  EXPECT_EQ(Sent(Endpoint), 1);
}

// A screen waits for each of these, so each leads on when the request is given up; a request that no screen
// waits for ends silently.
TEST_F(RequestEngine, ARequestThatAScreenWaitsForIsNeverGivenUpInSilence) {
  // The lambdas fill in the extra arguments so that every entry can be called with just a
  // callback. The name on the left selects the faults and has to match the address that the call
  // requests.
  const std::vector<std::pair<std::string, std::function<void(CallbackWithStatusFunction)>>> waited = {
      {"bonus/daily", HttpRequestHelper::CollectDailyBonus},
      {"getStoreData", HttpRequestHelper::GetStoreData},
      {"getBoostStoreData", HttpRequestHelper::GetBoostStoreData},
      {"collectAdBonus", [](auto cf) { HttpRequestHelper::CollectAdBonus("boosts", 1, cf); }},
      {"processPurchase", [](auto cf) { HttpRequestHelper::ProcessPurchase("t", "r", "p", "s", 0, cf); }},
      {"createInvite", HttpRequestHelper::CreateInviteCode},
      {"getUserData", HttpRequestHelper::GetUserData},
      {"userAccessToken", HttpRequestHelper::GetAccessToken},
      {"userLogin", HttpRequestHelper::UserLogin},
      {"data/rooms", [](auto cf) { HttpRequestHelper::GetConfigFile("rooms", cf); }},
      {"bucket/Versions/Prod.json", HttpRequestHelper::GetVersionsFile},
      {"bucket/AssetBundles/android/list.json",
       [](auto cf) { HttpRequestHelper::GetAssetBundleVersionFile("list.json", cf); }},
      {"latencyCheck", [](auto cf) { HttpRequestHelper::SingleLetancyCheck("2026-01-01 00:00:00", cf); }},
      {"tutorial/bingoTutorialFinished", HttpRequestHelper::BingoTutorialCompleted},
  };
  for (const auto& [endpoint, send] : waited) {
    // Answers pile up across the loop, so they are cleared to let the count of one refer to this
    // endpoint.
    answers.clear();
    // Three 503s are just what it takes to be given up, and they leave no fault behind for the
    // next entry.
    network->Script(endpoint, Fault::Answer(503), 3);
    send(Recorder());
    Pass(15);
    ASSERT_EQ(answers.size(), 1) << endpoint;
    EXPECT_EQ(answers[0].status, RequestGivenUp) << endpoint;
    EXPECT_EQ(answers[0].res, "") << endpoint;
  }

  // The counterpart: the same three failures, but on a request that no screen waits for, and its
  // callback stays unused.
  answers.clear();
  network->Script("data/leaderboard", Fault::Answer(503), 3);
  HttpRequestHelper::GetLeaderboard(Recorder());
  Pass(15);
  EXPECT_THAT(answers, IsEmpty());
}

TEST_F(RequestEngine, AnotherHosts401StartsNoRenewal) {
  // A refusal by another host says nothing about the player's token, so renewing it wouldn't help.
  // The callback is still called once.
  network->Script("bucket/", Fault::Answer(401));
  HttpRequestHelper::GetVersionsFile(Recorder());
  Pass(1);
  EXPECT_EQ(Sent("userAccessToken"), 0);
  EXPECT_EQ(answers.size(), 1);
}

TEST_F(RequestEngine, TheWatchdogSparesTheBundleList) {
  // The same 8-second delay gets the hourly request replaced. Here the slow answer itself must
  // arrive, which is why its text is compared.
  network->Script("bucket/", LateAnswer());
  HttpRequestHelper::GetAssetBundleVersionFile("AssetBundleInfo.json", Recorder());
  Pass(9);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].res, "late");
}

TEST_F(RequestEngine, QueryValuesArePercentEncoded) {
  PlayerStats::SetId("a&b");
  PlayerStats::SetRefToken("t k#=");
  HttpRequestHelper::GetAccessToken({});
  HttpRequestHelper::LongPoll({"a&b", "g?1", 7}, {});
  // Unescaped, the "&" would end the id early and the "#" would cut off the rest of the query.
  EXPECT_THAT(network->RequestsTo("userAccessToken").at(0).url, HasSubstr("?id=a%26b&ref_token=t%20k%23%3D"));
  EXPECT_THAT(network->RequestsTo("gameEvent").at(0).url, HasSubstr("?user=a%26b&game=g%3F1&offset=7"));
}

TEST_F(RequestEngine, NoSecretReachesALogOrAnotherService) {
  std::string localLog;
  // Collects local log lines from before the first request, traces included, so the searches at
  // the end cover them all.
  LogWritten().Add({RunOwner(), [&](const LogLine& line) { localLog += line.message + line.trace; }});
  network->Script("getUserData", Fault::Answer(503), 2);
  // The two 503s and then the four 500s take the request through both failure paths; the last 500
  // is handed over and logs the address with its token masked.
  network->Script("getUserData", Plain500, 4);
  network->Script("geo/", Fault::Answer(503));
  network->Script("geo2/", Fault::Answer(503));
  HttpRequestHelper::GetUserData({});
  HttpRequestHelper::GetGeoData(Recorder());
  HttpRequestHelper::GetVersionsFile({});
  HttpRequestHelper::GetPlayerProfilePicture("10001", false, {});
  EngineLog::Exception(std::runtime_error("near " + HttpRequestHelper::AccessToken()));
  Pass(2);

  EXPECT_EQ(answers.size(), 1) << "the second geolocation service answers for the first";
  EXPECT_THAT(Errors(), ElementsAre("near ***", "getUserData?ref_token=***"));
  EXPECT_THAT(localLog, HasSubstr("ipgeo?apiKey=***"));
  std::string outside = localLog;
  for (const auto* service : {"log/", "geo/", "geo2/", "bucket/", "pictures/"}) {
    // Without at least one request per service the loop below would check nothing and still pass.
    EXPECT_GT(Sent(service), 0) << service;
    for (const WebRequest& request : network->RequestsTo(service)) {
      EXPECT_FALSE(request.headers.contains("Authorization")) << request.url;
      outside += request.url + request.body.value_or("");
    }
  }
  // Searches the local log and everything sent outside for the two real token values, so a leak
  // counts wherever it appears.
  EXPECT_THAT(outside, Not(HasSubstr(PlayerStats::RefToken())));
  EXPECT_THAT(outside, Not(HasSubstr(HttpRequestHelper::AccessToken())));
}

TEST_F(RequestEngine, OnlyAThreeWordStatusLineHasACode) {
  EXPECT_EQ(BaseHelper::ParseResponseCode("HTTP/1.1 404 Not Found"), 404);
  // Two words are too few for a code, even though the second is a number; in the next line the
  // word in the right place isn't a number. Both give 0.
  EXPECT_EQ(BaseHelper::ParseResponseCode("HTTP/2 200"), 0);
  EXPECT_EQ(BaseHelper::ParseResponseCode("HTTP/1.1 2oo OK"), 0);
}

}  // namespace
}  // namespace core
