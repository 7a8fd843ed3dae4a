// Measures how far the server's clock is from the device's, with a few exchanges after start-up.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

class LatencyCheckManager : public Component {
 public:
  // In milliseconds; both are 0 until two samples have been kept.
  struct Statics {
    // The server's clock minus the device's.
    double ServerTimeDiff = 0;
    // One way, despite its name.
    double AvgRequestRoundTripTime = 0;
  };
  static Statics& Shared() { return RunState<Statics>(); }
  // The server's clock now, in milliseconds since 1970 UTC.
  static double ServerNow();

  void Start() override;

 private:
  void MakeSingleLetancyCheck(double delaySeconds);
  void LatencyCheckCallback(const std::string& status, const std::string& res);
  void TakeSample(const Json& reply);
  void CalcResults() const;

  // The check on its way: the text that it carries, which has whole seconds only, and the moment to the
  // millisecond at which it left.
  std::string sentText_;
  double sentAt_ = 0;
  int ChecksMade = 0;
  std::vector<double> ServerTimeDiffs;
  std::vector<double> RequestLatencies;
};

}  // namespace core
