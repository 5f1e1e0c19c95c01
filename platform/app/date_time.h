#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DateTime;

// A length of time in ticks of 100 ns. Components (Days, Hours, ...) are truncated toward
// zero and carry the sign of the whole span; the Total forms are fractional.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks_) : ticks(ticks_) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                milliseconds * TicksPerMillisecond) {}

    // Fractional inputs are rounded to the nearest tick.
    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);
    // The span from `from` to `to` (negative when `to` is earlier): Between(a, b).TotalDays().
    static TimeSpan Between(const DateTime& from, const DateTime& to);

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day in the proleptic Gregorian calendar, years 1..9999,
// without a time zone (Clock::Now gives local time, Clock::UtcNow UTC). Ticks count
// 100 ns since 0001-01-01 00:00:00, the scale .NET's DateTime uses, so tick values
// stored by other tools mean the same instant here.
//
// The fields must form a valid date (IsValid checks); `subMillisecondTicks` (0..9999)
// keeps the part below the millisecond so that FromTicks(t).Ticks() == t.
// Add* return a new value and throw platform::Failure when the result leaves the range.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int subMillisecondTicks = 0;

    constexpr DateTime() = default;
    constexpr DateTime(int year_, int month_, int day_, int hour_ = 0, int minute_ = 0, int second_ = 0,
                       int millisecond_ = 0)
        : year(year_), month(month_), day(day_), hour(hour_), minute(minute_), second(second_),
          millisecond(millisecond_) {}

    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);  // throws platform::Failure outside [MinTicks, MaxTicks]
    static DateTime MinValue() { return FromTicks(MinTicks); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    bool IsValid() const;

    DayOfWeek dayOfWeek() const;
    int dayOfYear() const;        // 1..366
    DateTime Date() const;        // the same day at 00:00:00
    TimeSpan TimeOfDay() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the new month's length
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }

    // Custom format tokens (invariant culture, English names):
    //   y yy yyyy  year (y/yy: last two digits; 3+ letters: zero padded to that width)
    //   M MM MMM MMMM   month number, abbreviated / full name
    //   d dd ddd dddd   day of month, abbreviated / full day name
    //   H HH  hour 0-23     h hh  hour 1-12 (12-hour clock)     m mm  minute     s ss  second
    //   f..fffffff  fraction digits     F..FFFFFFF  the same without trailing zeros
    //   t tt  A/P, AM/PM
    //   'text' "text"  literal text      \c  literal c      %c  a single token alone
    // Any other character is copied. A format of one character is a standard format:
    //   d MM/dd/yyyy  D dddd, dd MMMM yyyy  t HH:mm  T HH:mm:ss  g MM/dd/yyyy HH:mm
    //   G MM/dd/yyyy HH:mm:ss (also the default)  s yyyy-MM-ddTHH:mm:ss
    //   o yyyy-MM-ddTHH:mm:ss.fffffff  u yyyy-MM-dd HH:mm:ssZ  M MMMM dd  y yyyy MMMM
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString("G"); }

    // Reads text written with the same tokens; the whole text must match. Two-digit years
    // map to 1950..2049. A time without any date part takes today's date (Clock::Now);
    // missing parts of a partial date are year = this year, month = day = 1. With a
    // t/tt mark, 12 AM is hour 0 and 1-11 PM add 12. Names match without regard to case.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    auto operator<=>(const DateTime& other) const { return Ticks() <=> other.Ticks(); }
    bool operator==(const DateTime& other) const { return Ticks() == other.Ticks(); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(Ticks() - other.Ticks()); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.ticks); }
};

inline TimeSpan TimeSpan::Between(const DateTime& from, const DateTime& to) { return to - from; }

const char* DayOfWeekName(DayOfWeek day);

} // namespace platform
