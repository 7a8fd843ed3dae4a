// The wall clock and time zone that are handed to an application or to the stand-in services.
#pragma once

#include "platform/base/date_time.h"

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  // Local time minus UTC at that instant.
  virtual int ZoneOffsetSeconds(DateTime utc) const = 0;
};

class SystemClock : public Clock {
 public:
  DateTime UtcNow() const override;
  int ZoneOffsetSeconds(DateTime utc) const override;
};

// Moves only when told to.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(DateTime start, int zoneOffsetSeconds = 0)
      : start_(start), zoneOffsetSeconds_(zoneOffsetSeconds) {}

  void Advance(double seconds) { elapsed_ += seconds; }
  DateTime UtcNow() const override { return start_.AddSeconds(elapsed_); }
  int ZoneOffsetSeconds(DateTime) const override { return zoneOffsetSeconds_; }

 private:
  DateTime start_;
  int zoneOffsetSeconds_;
  double elapsed_ = 0;
};

}  // namespace platform
