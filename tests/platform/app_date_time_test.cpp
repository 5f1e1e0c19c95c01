/*
 * Checks the date type from its tick count up to its text forms. Ticks are compared with fixed
 * values and random dates, then come calendar facts, arithmetic and time spans, and last
 * formatting and exact parsing, which use the same format tokens. The parsing tests fix the clock,
 * since missing date parts are filled in from it. The random tests use fixed seeds, so a failure
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/app/clock.h"
#include "platform/app/date_time.h"
#include "platform/log/debug.h"

using namespace platform;

namespace {

TEST(DateTime, TicksMatchTheDotNetScaleAndRoundTrip) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 730,119 days lie between 0001-01-01 and this date, and each has 864,000,000,000 ticks of 100
    // nanoseconds.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    // The constructor goes down to milliseconds, and one millisecond is 10,000 ticks, so .999 lies
    // 9,999 ticks before the last tick of the range.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);

    std::mt19937_64 random(12345);
    std::uniform_int_distribution<int64_t> anyTick(DateTime::MinTicks, DateTime::MaxTicks);
    for (int i = 0; i < 20000; ++i) {
        const int64_t ticks = anyTick(random);
        const DateTime date = DateTime::FromTicks(ticks);
        ASSERT_TRUE(date.IsValid()) << ticks;
        ASSERT_EQ(date.Ticks(), ticks);
        // The next day is one calendar step on.
        const DateTime next = DateTime::FromTicks(date.Date().Ticks()).AddDays(1);
        if (next.Ticks() <= DateTime::MaxTicks && date.year < 9999) {
            // After 31 December the count starts again at 1; otherwise it grows by one, so 30
            // December 2024, day 365, is followed by day 366.
            ASSERT_EQ(next.dayOfYear(), date.day == DateTime::DaysInMonth(date.year, date.month) && date.month == 12
                                            ? 1
                                            : date.dayOfYear() + 1);
        }
    }
    // Ticks outside the range raise a Failure instead of wrapping or being clamped, and so does
    // arithmetic that leaves it.
    EXPECT_THROW(DateTime::FromTicks(-1), Failure);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), Failure);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), Failure);
}

TEST(DateTime, CalendarFacts) {
    struct Case {
        DateTime date;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // The day numbers around the end of February show the leap rule: 29 February 2000 is day 31 +
    // 29 = 60, while 1 March is also day 60 in 1900 and 2025, which have no 29 February.
    const Case cases[] = {
        {DateTime(1, 1, 1), DayOfWeek::Monday, 1},
        {DateTime(1970, 1, 1), DayOfWeek::Thursday, 1},
        {DateTime(2000, 2, 29), DayOfWeek::Tuesday, 60},
        {DateTime(2024, 12, 31), DayOfWeek::Tuesday, 366},
        {DateTime(2025, 3, 1), DayOfWeek::Saturday, 60},
        {DateTime(2025, 3, 14, 23, 59), DayOfWeek::Friday, 73},
        {DateTime(1900, 3, 1), DayOfWeek::Thursday, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.ToString("yyyy-MM-dd"));
        EXPECT_EQ(c.date.dayOfWeek(), c.weekday);
        EXPECT_EQ(c.date.dayOfYear(), c.dayOfYear);
    }
    // The constructor accepts impossible fields and IsValid reports them. 1900 is divisible by 100
    // but not by 400, so it is no leap year, while 2000 is.
    EXPECT_FALSE(DateTime(1900, 2, 29).IsValid());
    EXPECT_TRUE(DateTime(2000, 2, 29).IsValid());
    EXPECT_FALSE(DateTime(2025, 4, 31).IsValid());
    EXPECT_FALSE(DateTime(2025, 1, 1, 24).IsValid());
}

TEST(DateTime, ArithmeticAndSpans) {
    const DateTime newYear(2025, 1, 1);
    EXPECT_EQ(newYear.AddSeconds(-1), DateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(newYear.AddHours(36), DateTime(2025, 1, 2, 12, 0, 0));
    EXPECT_EQ(newYear.AddDays(1.5), DateTime(2025, 1, 2, 12, 0, 0));
    // The quarter millisecond is kept as 0.25 * 10,000 = 2,500 ticks in the separate field below
    // the milliseconds.
    EXPECT_EQ(newYear.AddMilliseconds(1.25).subMillisecondTicks, 2500);
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2025, 3, 14, 15, 4, 5, 6).Date(), DateTime(2025, 3, 14));
    EXPECT_LT(DateTime(2025, 3, 14), DateTime(2025, 3, 14, 0, 0, 0, 1));

    // From 15:04:00 on the 14th to 03:04:30 on the 16th is 36 hours and 30 seconds. The Total
    // methods give the whole span in one unit, while Days, Hours, Minutes and Seconds split it
    // into 1, 12, 0 and 30.
    const TimeSpan span = TimeSpan::Between(DateTime(2025, 3, 14, 15, 4), DateTime(2025, 3, 16, 3, 4, 30));
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0 + 0.5 / 60.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 12);
    EXPECT_EQ(span.Minutes(), 0);
    EXPECT_EQ(span.Seconds(), 30);
    EXPECT_DOUBLE_EQ(TimeSpan::Between(DateTime(2025, 1, 1), DateTime(2025, 1, 2, 12)).TotalDays(), 1.5);

    // Each part of a negative span carries the sign, as the split truncates toward zero. Rounding
    // down would give -2 days and a positive 21:56:56 instead.
    const TimeSpan back = -TimeSpan(1, 2, 3, 4);
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(back.Minutes(), -3);
    EXPECT_EQ(back.Seconds(), -4);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_EQ(DateTime(2025, 1, 1) + TimeSpan::FromHours(1), DateTime(2025, 1, 1, 1));
}

TEST(DateTime, FormatsCustomAndStandardTokens) {
    const DateTime afternoon(2025, 3, 14, 15, 4, 5, 678);
    struct Case {
        DateTime date;
        const char* format;
        const char* expected;
    };
    // A format of one character is a standard pattern, so "d" gives the short date, while "%d"
    // forces the custom token and gives the day. Lowercase f writes a fixed number of digits and
    // cuts off the rest (678 ms as "ff" is 67), and uppercase F drops trailing zeros. Quoted or
    // backslashed text is copied as it is.
    const Case cases[] = {
        {afternoon, "yyMMdd-hhmmss", "250314-030405"},  // hh is the 12-hour clock
        {afternoon, "yyMMdd-HHmmss", "250314-150405"},
        {afternoon, "MM/dd/yyyy", "03/14/2025"},
        {afternoon, "yyyy-MM-dd HH:mm:ss.fff", "2025-03-14 15:04:05.678"},
        {afternoon, "M/d/yy h:mm tt", "3/14/25 3:04 PM"},
        {afternoon, "H:m:s t", "15:4:5 P"},
        {afternoon, "dddd, MMMM d", "Friday, March 14"},
        {afternoon, "ddd dd MMM", "Fri 14 Mar"},
        {afternoon, "'Day' d 'at' H\\h", "Day 14 at 15h"},
        {afternoon, "\"yyyy\" yyyy", "yyyy 2025"},
        {afternoon, "%d", "14"},
        {afternoon, "%h", "3"},
        {afternoon, "ff FFFFF fffffff", "67 678 6780000"},
        {afternoon, "d", "03/14/2025"},
        {afternoon, "s", "2025-03-14T15:04:05"},
        {afternoon, "o", "2025-03-14T15:04:05.6780000"},
        {afternoon, "u", "2025-03-14 15:04:05Z"},
        {afternoon, "T", "15:04:05"},
        {afternoon, "", ""},
        {DateTime(2025, 3, 14, 0, 5), "hh:mm tt", "12:05 AM"},
        {DateTime(2025, 3, 14, 12, 0), "hh:mm tt", "12:00 PM"},
        {DateTime(2025, 3, 14, 11, 59), "h tt", "11 AM"},
        {DateTime(5, 7, 9), "yyyy yy y", "0005 05 5"},
        {DateTime(2025, 3, 14, 0, 0, 0, 120), "fff FFF F", "120 12 1"},
        {DateTime(2025, 3, 14), "FFF", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.ToString(c.format), c.expected) << "format \"" << c.format << "\"";
    }
    // Without an argument the default pattern applies, unlike the empty format above, which gives
    // empty text.
    EXPECT_EQ(afternoon.ToString(), "03/14/2025 15:04:05");
}

class DateTimeParse : public ::testing::Test {
protected:
    // Formats without a date take "today" from the clock.
    void SetUp() override {
        // The time of day is not midnight on purpose: the empty format below expects 00:00, so
        // only the date may come from the clock.
        Clock::SetNowSource([] { return DateTime(2031, 7, 8, 9, 10, 11); });
    }
    // The source is process-wide, so a fixed date left in place would reach later tests.
    void TearDown() override { Clock::ResetNowSource(); }
};

TEST_F(DateTimeParse, ReadsWhatTheTokensDescribeAndRejectsTheRest) {
    struct Case {
        const char* text;
        const char* format;
        // No value means the text must be refused.
        std::optional<DateTime> expected;
    };
    DateTime withFraction(2025, 3, 14, 15, 4, 5, 678);
    // .6789 seconds is 678 milliseconds and 9,000 ticks, and the constructor has no argument for
    // the ticks.
    withFraction.subMillisecondTicks = 9000;
    // Two-digit years 00 to 49 fall in the 2000s and 50 to 99 in the 1900s. With no date token the
    // date is today; with some, a missing year comes from the clock and a missing month or day
    // becomes 1, so "14 september" is in 2031 and "2025" is 1 January. Missing time parts are
    // zero.
    const Case cases[] = {
        {"250314-030405", "yyMMdd-hhmmss", DateTime(2025, 3, 14, 3, 4, 5)},
        {"991231-115959", "yyMMdd-hhmmss", DateTime(1999, 12, 31, 11, 59, 59)},
        {"490101-120000", "yyMMdd-hhmmss", DateTime(2049, 1, 1, 12, 0, 0)},  // 12 without tt stays 12
        {"500101-000000", "yyMMdd-HHmmss", DateTime(1950, 1, 1)},
        {"250314-130405", "yyMMdd-hhmmss", std::nullopt},  // 13 is no 12-hour clock hour
        {"03/14/2025", "MM/dd/yyyy", DateTime(2025, 3, 14)},
        {"3/14/2025", "MM/dd/yyyy", std::nullopt},  // MM wants two digits
        {"3/4/2025", "M/d/yyyy", DateTime(2025, 3, 4)},
        {"12/31/2025", "M/d/yyyy", DateTime(2025, 12, 31)},
        {"02/29/2024", "MM/dd/yyyy", DateTime(2024, 2, 29)},
        {"02/29/2023", "MM/dd/yyyy", std::nullopt},
        {"13/01/2025", "MM/dd/yyyy", std::nullopt},
        {"03/14/2025 ", "MM/dd/yyyy", std::nullopt},  // the whole text must match
        {"03-14-2025", "MM/dd/yyyy", std::nullopt},
        {"03/14/25", "MM/dd/yyyy", std::nullopt},
        {"12:30 AM", "hh:mm tt", DateTime(2031, 7, 8, 0, 30)},
        {"12:30 PM", "hh:mm tt", DateTime(2031, 7, 8, 12, 30)},
        {"01:30 pm", "hh:mm tt", DateTime(2031, 7, 8, 13, 30)},
        {"7:05 p", "h:mm t", DateTime(2031, 7, 8, 19, 5)},
        {"24:00", "HH:mm", std::nullopt},
        {"23:60", "HH:mm", std::nullopt},
        {"2025", "yyyy", DateTime(2025, 1, 1)},
        {"Mar 2025", "MMM yyyy", DateTime(2025, 3, 1)},
        {"14 september", "dd MMMM", DateTime(2031, 9, 14)},
        {"Fri, 14 Mar 2025", "ddd, dd MMM yyyy", DateTime(2025, 3, 14)},
        {"Thu, 14 Mar 2025", "ddd, dd MMM yyyy", std::nullopt},  // not a Thursday
        {"2025-03-14T15:04:05.6789000", "o", withFraction},
        {"15:04:05.6", "HH:mm:ss.FFF", DateTime(2031, 7, 8, 15, 4, 5, 600)},
        {"15:04:05.", "HH:mm:ss.FFF", DateTime(2031, 7, 8, 15, 4, 5)},
        {"15:04:05.6", "HH:mm:ss.fff", std::nullopt},
        {"Day 14 at 15h", "'Day' d 'at' H\\h", DateTime(2031, 1, 14, 15)},  // partial date: month 1
        {"14 14", "dd d", DateTime(2031, 1, 14)},
        {"14 15", "dd d", std::nullopt},  // one field, two values
        {"", "", DateTime(2031, 7, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" as \"" + c.format + "\"");
        const auto parsed = DateTime::ParseExact(c.text, c.format);
        // Has to be an ASSERT: if a text that should be refused were parsed, the code below would
        // read an empty expected value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), c.expected->Ticks()) << parsed->ToString("o");
        }
    }
}

TEST_F(DateTimeParse, FormattedTextReadsBackToTheSameInstant) {
    std::mt19937_64 random(99);
    // The range stays within 1950 to 2049 because the last format writes only two year digits, and
    // other years would come back in the wrong century.
    std::uniform_int_distribution<int64_t> anyTick(DateTime(1950, 1, 1).Ticks(), DateTime(2049, 12, 31).Ticks());
    // Each format keeps all seven fraction digits, so no tick is lost. The one with the 12-hour
    // clock needs its tt to tell morning from afternoon, and its weekday name must fit the date
    // when read back.
    for (const char* format : {"o", "yyyy-MM-dd HH:mm:ss.fffffff", "dddd, d MMMM yyyy h:mm:ss.FFFFFFF tt",
                               "yyMMdd-HHmmss.fffffff"}) {
        for (int i = 0; i < 2000; ++i) {
            const DateTime date = DateTime::FromTicks(anyTick(random));
            const auto parsed = DateTime::ParseExact(date.ToString(format), format);
            ASSERT_TRUE(parsed.has_value()) << format << " " << date.ToString(format);
            ASSERT_EQ(parsed->Ticks(), date.Ticks()) << format << " " << date.ToString(format);
        }
    }
}

} // namespace
