/*
 * Turns calendar fields, text and offsets into a count of milliseconds since 1970, and back. The
 * constructor and AddSeconds both end in FromMilliseconds, which holds the count to the supported
 * years. The readers go the other way: the count is floored to its day for the calendar fields,
 * and what is left over gives the time of day. TryParse leans on both directions, building a value
 * and writing it out again to check it.
 */
#include "platform/base/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/strings.h"

namespace platform {
namespace {

namespace chrono = std::chrono;

// 0001-01-01 00:00:00 and the last millisecond of 9999.
constexpr double Earliest = -62'135'596'800'000;
constexpr double Latest = 253'402'300'799'999;

// Floors instead of truncating, so a time before 1970 falls in its own day: -1 ms belongs to
// 1969-12-31, not 1970-01-01.
chrono::sys_days DayOf(int64_t milliseconds) {
  return chrono::sys_days(chrono::floor<chrono::days>(chrono::milliseconds(milliseconds)));
}

chrono::year_month_day CalendarOf(int64_t milliseconds) { return DayOf(milliseconds); }

// Never negative and below 86,400,000, since Date() rounds down; that is why it fits an int.
int SinceMidnight(DateTime time) {
  return static_cast<int>(time.Milliseconds() - time.Date().Milliseconds());
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days firstOfMonth =
      chrono::year(std::clamp(year, 1, 9999)) / std::clamp(month, 1, 12) / 1;
  // Held in a double so that extreme arguments cannot overflow. Day and time are not clamped but
  // carry over: 30 February 2026 becomes 2 March.
  const double days = static_cast<double>(firstOfMonth.time_since_epoch().count()) + day - 1;
  *this = FromMilliseconds((((days * 24 + hour) * 60 + minute) * 60 + second) * 1000);
}

DateTime DateTime::FromMilliseconds(double since1970) {
  DateTime time;
  // NaN leaves the time at 1970. Clamping comes before rounding because llround has no defined
  // result beyond the int64_t range.
  if (!std::isnan(since1970)) time.milliseconds_ = std::llround(std::clamp(since1970, Earliest, Latest));
  return time;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  if (text.size() != std::string_view("2026-12-26 16:30:00").size()) return std::nullopt;
  const auto field = [text](size_t at, size_t length) {
    // An unreadable field counts as 0, which the comparison below then exposes.
    return TryParseInt(text.substr(at, length)).value_or(0);
  };
  const DateTime time(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
  // Whatever is malformed or out of range comes back written differently.
  return time.ToString() == text ? std::optional(time) : std::nullopt;
}

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(),
                     Second());
}

int DateTime::Year() const { return static_cast<int>(CalendarOf(milliseconds_).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned{CalendarOf(milliseconds_).month()}); }
int DateTime::Day() const { return static_cast<int>(unsigned{CalendarOf(milliseconds_).day()}); }
int DateTime::Hour() const { return SinceMidnight(*this) / 3'600'000; }
int DateTime::Minute() const { return SinceMidnight(*this) / 60'000 % 60; }
int DateTime::Second() const { return SinceMidnight(*this) / 1000 % 60; }
int DateTime::Millisecond() const { return SinceMidnight(*this) % 1000; }

DateTime DateTime::Date() const {
  DateTime midnight;
  midnight.milliseconds_ = chrono::milliseconds(DayOf(milliseconds_).time_since_epoch()).count();
  return midnight;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return FromMilliseconds(static_cast<double>(milliseconds_) + seconds * 1000);
}

double DateTime::SecondsSince(DateTime earlier) const {
  return static_cast<double>(milliseconds_ - earlier.milliseconds_) / 1000;
}

}  // namespace platform
