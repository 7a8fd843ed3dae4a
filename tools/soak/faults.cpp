/*
 * Draws each request's fate from one seeded stream and records what it troubles. Next takes the
 * same four draws whatever comes of them, then either lets the request pass or counts the fault,
 * notes it under the request's path and hands the matching fault to the network. Count,
 * CountByKind and Latest read what Next has recorded.
 */
#include "soak/faults.h"

#include <fmt/format.h>

namespace soak {
namespace {

constexpr size_t LatestShown = 6;

}  // namespace

std::string Describe(FaultKind kind) {
  switch (kind) {
    case FaultKind::LostReply:
      return "lost reply";
    case FaultKind::LateReply:
      return "late reply";
    case FaultKind::VeryLateReply:
      return "very late reply";
    case FaultKind::ServerError:
      return "500";
    case FaultKind::CutOff:
      return "reply cut off";
    case FaultKind::Unauthorized:
      return "401";
    case FaultKind::RepeatedReply:
      return "repeated request";
  }
  return "fault";
}

server::Fault Faults::Next(const server::Request& request) {
  // Drawn for every request, so that the stream stays in step whether or not the faults are on.
  const bool isTroubled = random_.Chance(1.0 / OneIn);
  // Int leaves out its upper bound: RepeatedReply is 6, so the bound is 7 and the draw gives 0 to
  // 6. A kind added after RepeatedReply never comes up unless the bound moves with it.
  const auto kind = static_cast<FaultKind>(random_.Int(0, static_cast<int>(FaultKind::RepeatedReply) + 1));
  const double late = random_.Real(0.5, MostLate);
  const double veryLate = random_.Real(LeastVeryLate, MostVeryLate);
  if (!isOn_ || !isTroubled || server::IsAtEndpoint(request.path, "bucket/")) return {};

  ++count_;
  ++byKind_[kind];
  const auto note = [&](std::string what) {
    latest_.push_back(fmt::format("{}: {}", request.path, what));
    // With six notes kept, a seventh pushes out the oldest.
    if (latest_.size() > LatestShown) latest_.pop_front();
  };
  switch (kind) {
    case FaultKind::LostReply:
      note("lost reply");
      return server::Fault::LostReply();
    case FaultKind::LateReply:
      note(fmt::format("reply {:.1f} s late", late));
      return server::Fault::Delay(late);
    case FaultKind::VeryLateReply:
      note(fmt::format("reply {:.1f} s late", veryLate));
      return server::Fault::Delay(veryLate);
    case FaultKind::ServerError:
      note("500");
      return server::Fault::Answer(500);
    case FaultKind::CutOff:
      note("reply cut off");
      return server::Fault::CutOff();
    case FaultKind::Unauthorized:
      note("401");
      return server::Fault::Answer(401);
    case FaultKind::RepeatedReply:
      note("repeated request");
      return server::Fault::Repeated();
  }
  return {};
}

}  // namespace soak
