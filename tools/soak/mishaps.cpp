/*
 * Draws seeded mishaps on a clock that the caller passes in. Start sets the first due time, and
 * Due hands out at most one mishap per call, counts it and sets the next time. The two Describe
 * functions word a bare kind and a mishap with its length.
 */
#include "soak/mishaps.h"

#include <fmt/format.h>

namespace soak {

std::string Describe(MishapKind kind) {
  switch (kind) {
    case MishapKind::Outage:
      return "outage";
    case MishapKind::ServerRestart:
      return "server restart";
    case MishapKind::ShortAbsence:
      return "focus lost for seconds";
    case MishapKind::LongAbsence:
      return "focus lost for hours";
    case MishapKind::ClientRestart:
      return "client restart";
  }
  return "mishap";
}

std::string Mishap::Describe() const {
  switch (kind) {
    case MishapKind::Outage:
      return fmt::format("outage of {:.1f} s", seconds);
    case MishapKind::ServerRestart:
      return "server restart";
    case MishapKind::ShortAbsence:
      return fmt::format("focus lost for {:.1f} s", seconds);
    case MishapKind::LongAbsence:
      return fmt::format("focus lost for {:.1f} h", seconds / 3600);
    case MishapKind::ClientRestart:
      return "client ended and started again";
  }
  return "mishap";
}

void Mishaps::Start(double now) { dueAt_ = now + NextGap(); }

std::optional<Mishap> Mishaps::Due(double now) {
  // While off, the due time stands still, so one that has passed meanwhile falls due at the first
  // call after switching on.
  if (!isOn_ || now < dueAt_) return std::nullopt;
  // Counting from `now`, not from the old due time, keeps a long skip of the clock from piling up
  // mishaps: the next is 90 to 1710 s away.
  dueAt_ = now + NextGap();
  // Int leaves out its upper bound, hence the + 1. ClientRestart must stay the last kind, or those
  // after it are never drawn.
  Mishap mishap{.kind =
                    static_cast<MishapKind>(random_.Int(0, static_cast<int>(MishapKind::ClientRestart) + 1))};
  switch (mishap.kind) {
    case MishapKind::Outage:
      mishap.seconds = random_.Real(LeastOutage, MostOutage);
      break;
    case MishapKind::ShortAbsence:
      mishap.seconds = random_.Real(LeastShortAbsence, MostShortAbsence);
      break;
    case MishapKind::LongAbsence:
      mishap.seconds = random_.Real(LeastLongAbsence, MostLongAbsence);
      break;
    default:
      break;
  }
  ++count_;
  ++byKind_[mishap.kind];
  return mishap;
}

}  // namespace soak
