// A calendar date and time of day without a zone: UTC or local, as its source says.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Arithmetic is held to the years 1 to 9999, so a wild number from outside cannot overflow.
class DateTime {
 public:
  // 1970-01-01 00:00:00.
  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromMilliseconds(double since1970);

  // The stored form, "2026-12-26 16:30:00".
  static std::optional<DateTime> TryParse(std::string_view text);
  std::string ToString() const;

  int64_t Milliseconds() const { return milliseconds_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // Midnight of the same day.
  DateTime Date() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
  DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
  double SecondsSince(DateTime earlier) const;
  double DaysSince(DateTime earlier) const { return SecondsSince(earlier) / 86400; }

  auto operator<=>(const DateTime&) const = default;

 private:
  int64_t milliseconds_ = 0;
};

}  // namespace platform
