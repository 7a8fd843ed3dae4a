/*
 * Estimates how far the server's clock is ahead of the local one and how long a request takes one
 * way. Checks run one after another, each scheduled from the callback of the one before, until
 * five samples were quick enough. Their means go into the shared state, from which `ServerNow`
 * derives the server's time.
 */
#include "core/events/latency_check_manager.h"

#include <cmath>
#include <numeric>

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"

namespace core {
namespace {

constexpr size_t NumOfChecks = 5;
constexpr double FirstDelayInSeconds = 1;
constexpr double DelayInSeconds = 2.5;
// The longest one-way delay that a sample may have, in milliseconds.
constexpr double LatencyThreshold = 1500;

double NowMilliseconds() { return static_cast<double>(UtcNow().Milliseconds()); }

// Needs at least one sample, as it divides by their count. The 0.0 keeps the sum in floating
// point.
double Mean(const std::vector<double>& samples) {
  return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

// For example, -3723004 gives "-01:02:03.004".
std::string TimeSpanText(double milliseconds) {
  const double seconds = std::abs(milliseconds) / 1000;
  return fmt::format("{}{:02}:{:02}:{:06.3f}", milliseconds < 0 ? "-" : "", std::floor(seconds / 3600),
                     std::floor(std::fmod(seconds, 3600) / 60), std::fmod(seconds, 60));
}

}  // namespace

REGISTER_COMPONENT(LatencyCheckManager);

double LatencyCheckManager::ServerNow() { return NowMilliseconds() + Shared().ServerTimeDiff; }

void LatencyCheckManager::Start() { MakeSingleLetancyCheck(FirstDelayInSeconds); }

void LatencyCheckManager::MakeSingleLetancyCheck(double delaySeconds) {
  After(delaySeconds, [this] {
    const DateTime now = UtcNow();
    sentText_ = now.ToString();
    sentAt_ = static_cast<double>(now.Milliseconds());
    HttpRequestHelper::SingleLetancyCheck(sentText_, {this, &LatencyCheckManager::LatencyCheckCallback});
  });
}

void LatencyCheckManager::LatencyCheckCallback(const std::string& status, const std::string& res) {
  // A failed request gives no sample and is not counted; another check follows after the usual
  // delay.
  if (IsFailedRequest(status, res)) return MakeSingleLetancyCheck(DelayInSeconds);

  Guard("Exception in LatencyCheckCallback", "res: " + res + ", error: ", [&] {
    TakeSample(Json::Parse(res));
    if (ServerTimeDiffs.size() < NumOfChecks) MakeSingleLetancyCheck(DelayInSeconds);
  });
}

void LatencyCheckManager::TakeSample(const Json& reply) {
  const std::string& echoed = reply["clientTime"].AsString();
  const std::optional<DateTime> sent = DateTime::TryParse(echoed);
  if (!sent) throw JsonError("\"clientTime\" is no date and time");
  // The echo of the check on its way is timed from the remembered moment: the text alone would add the
  // fraction of the second at which it left to the round trip, and half of that to the offset.
  const double sentAt = echoed == sentText_ ? sentAt_ : static_cast<double>(sent->Milliseconds());
  const double roundTrip = NowMilliseconds() - sentAt;
  const double oneWay = roundTrip / 2;
  if (oneWay < LatencyThreshold) {
    // Sent at 10000 and back at 10200, a reply with server time 15100 has a one-way delay of 100,
    // and 15100 + 100 - 10200 gives an offset of 5000. This takes both directions as equally slow.
    ServerTimeDiffs.push_back(std::round(reply["serverTime"].AsDouble() + oneWay) - NowMilliseconds());
    RequestLatencies.push_back(oneWay);
  }
  // Also counts samples dropped as too slow, so the end of the checks is judged by the samples
  // kept instead.
  ++ChecksMade;
  // One sample alone is not published; until the second, `ServerNow` goes by the offset already
  // there.
  if (ServerTimeDiffs.size() >= 2) CalcResults();

  ErrorManager::ClientLog(
      "LatencyCheck",
      fmt::format("Latency: {}, ChecksMade: {}, ServerTimeDiff: {}, AvgRequestRoundTripTime: {}",
                  TimeSpanText(roundTrip), ChecksMade, Shared().ServerTimeDiff,
                  Shared().AvgRequestRoundTripTime));
}

void LatencyCheckManager::CalcResults() const { Shared() = {Mean(ServerTimeDiffs), Mean(RequestLatencies)}; }

}  // namespace core
