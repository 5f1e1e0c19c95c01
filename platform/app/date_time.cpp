/*
 * Converts between calendar fields, counts of 100 ns ticks and text. Adding an amount in days or
 * smaller units rounds it to ticks, adds it to the tick count and splits the sum into fields
 * again, while AddMonths and AddYears work on year and month directly. ToString and ParseExact
 * both walk the format through FormatReader; ParseExact also reads the text through TextReader,
 * gathers the fields, fills in missing date parts and validates last. Construction checks no
 * field, so code that looks up a month name relies on the date being valid.
 */
#include "platform/app/date_time.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/app/clock.h"
#include "platform/log/debug.h"

namespace platform {

namespace {

// Indexed by month - 1. No name here, nor its first three letters, begins another entry, so
// parsing can take the first match.
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
// In the order of the DayOfWeek enumerators, Sunday first; formatting and parsing both use the
// enum value as the index.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Days since 0001-01-01 for a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of its year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down and
    // keep yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: the 153/5 slope reproduces the 31/30 pattern of month lengths. For
    // January the month index is 10, and (153 * 10 + 2) / 5 = 306 days lie before it.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146097 + doe - 306;
}

// Inverse of DaysFromCivil. For days = 0, z is 306, the year of the era is 0, the day of the year
// 306 and the month index 10, which comes out as 1 January of year 0 + 1.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far in the 400-year era before dividing by 365; without
    // the corrections the last days of long runs of years would land in the following year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous year, so they get the year back here.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds halves away from zero, so 1.5 with a scale of 10,000,000 gives 15,000,000 ticks.
int64_t RoundToTicks(double value, int64_t scale) {
    const double ticks = value * static_cast<double>(scale);
    // NaN and infinity are refused here. The limit of 9.2e18 lies just under the largest int64_t
    // (about 9.223e18), so llround gets a value it can represent.
    if (!std::isfinite(ticks) || std::fabs(ticks) > 9.2e18) {
        throw Failure("The added or subtracted value results in an un-representable DateTime.");
    }
    return std::llround(ticks);
}

// The width counts digits without the sign, and longer numbers are kept whole: (7, 2) gives "07",
// (-7, 2) gives "-07", (2024, 3) gives "2024".
std::string Padded(int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// An empty result means the letter names no standard format, and the caller then treats it as a
// custom one. The views point at string literals, so they stay valid after the return.
std::string_view StandardFormat(char c) {
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

bool IsTokenLetter(char c) {
    switch (c) {
        case 'y': case 'M': case 'd': case 'H': case 'h': case 'm': case 's': case 'f': case 'F': case 't':
            return true;
        default:
            return false;
    }
}

// One piece of a format: a run of one token letter, or literal text.
struct Piece {
    // For a literal piece, letter and count stay 0 and the text is in literal, which may be empty,
    // as for ''.
    char letter = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

// Walks a format string piece by piece; quotes, backslash and '%' are resolved here so
// that formatting and parsing read formats the same way.
class FormatReader {
public:
    explicit FormatReader(std::string_view format) {
        // Only a format of exactly one character is looked up, which is why "%d" means the plain
        // day number while "d" means MM/dd/yyyy.
        if (format.size() == 1) {
            std::string_view standard = StandardFormat(format[0]);
            if (!standard.empty()) format = standard;
        }
        // Holds a view, not a copy, so the caller's format must outlive the reader.
        format_ = format;
    }

    // Returns false at the end of the format. Quotes, backslash and '%' are tested before token
    // letters, so letters they cover are not taken for an ordinary run.
    bool Next(Piece& piece) {
        if (pos_ >= format_.size()) return false;
        piece = Piece{};
        const char c = format_[pos_];
        if (c == '\'' || c == '"') {
            const size_t close = format_.find(c, pos_ + 1);
            // A quote that is never closed takes the rest of the format as literal text.
            const size_t end = close == std::string_view::npos ? format_.size() : close;
            piece.literal = std::string(format_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = close == std::string_view::npos ? format_.size() : close + 1;
            return true;
        }
        if (c == '\\') {
            // A backslash at the very end yields an empty literal. The position then passes the
            // end by one, which the >= test at the top of Next allows for.
            if (pos_ + 1 < format_.size()) piece.literal = std::string(1, format_[pos_ + 1]);
            pos_ += 2;
            return true;
        }
        // Takes one letter only: "%dd" is read as two pieces of one d each, not as a run of two. A
        // '%' before anything else is an ordinary character.
        if (c == '%' && pos_ + 1 < format_.size() && IsTokenLetter(format_[pos_ + 1])) {
            piece.letter = format_[pos_ + 1];
            piece.count = 1;
            pos_ += 2;
            return true;
        }
        if (IsTokenLetter(c)) {
            size_t end = pos_;
            while (end < format_.size() && format_[end] == c) ++end;
            piece.letter = c;
            piece.count = static_cast<int>(end - pos_);
            pos_ = end;
            return true;
        }
        piece.literal = std::string(1, c);
        ++pos_;
        return true;
    }

private:
    std::string_view format_;
    size_t pos_ = 0;
};

// Midnight and noon both show as 12: 0 gives 12, 12 gives 12, 13 gives 1.
int Hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

// --- parsing -----------------------------------------------------------------------

class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Reads between minDigits and maxDigits ASCII digits (greedy).
    bool Digits(int minDigits, int maxDigits, int64_t& value, int* read = nullptr) {
        value = 0;
        int count = 0;
        // Consumed digits are not given back when too few are found or when a later token needs
        // them. With format "Mdd" and text "112", M takes "11" and dd then fails on the single
        // "2".
        while (count < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        if (read != nullptr) *read = count;
        return count >= minDigits;
    }

    bool Literal(std::string_view literal) {
        // Compares case exactly. At the end of the text substr yields an empty view, so an empty
        // literal still matches and a longer one does not.
        if (text_.substr(pos_, literal.size()) != literal) return false;
        pos_ += literal.size();
        return true;
    }

    // Matches one of the names (longest first is the caller's order); returns its index.
    template <size_t N>
    int Name(const std::array<const char*, N>& names, bool abbreviated) {
        for (size_t i = 0; i < N; ++i) {
            std::string_view name = names[i];
            if (abbreviated) name = name.substr(0, 3);
            if (MatchNoCase(name)) return static_cast<int>(i);
        }
        return -1;
    }

    // Ignores case for ASCII letters. The position moves only after a full match, which lets Name
    // and the AM/PM test try one word after another from the same place.
    bool MatchNoCase(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
        }
        pos_ += word.size();
        return true;
    }

private:
    static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    std::string_view text_;
    size_t pos_ = 0;
};

// A parsed field; the same field met twice must carry the same value.
struct Field {
    bool set = false;
    int64_t value = 0;
    bool Assign(int64_t v) {
        // With a format such as "dd MM dd", the text "05 03 06" is refused here because the second
        // day contradicts the first.
        if (set && value != v) return false;
        set = true;
        value = v;
        return true;
    }
};

} // namespace

// These factories throw Failure for NaN, infinity or an amount too large for a tick count.
TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(RoundToTicks(value, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(RoundToTicks(value, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(RoundToTicks(value, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(RoundToTicks(value, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(RoundToTicks(value, TicksPerDay)); }

const char* DayOfWeekName(DayOfWeek day) { return kDayNames[static_cast<size_t>(day)]; }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Gives 0 for a month outside 1..12. The leap rule makes February 29 days in 2000 and 28 in 1900.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    // The month range is tested before DaysInMonth is used, and the day limit follows from it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000 && subMillisecondTicks >= 0 && subMillisecondTicks < TimeSpan::TicksPerMillisecond;
}

int64_t DateTime::Ticks() const {
    // DaysFromCivil expects a month in 1..12, so one outside is clamped. This matters because
    // comparisons also go through Ticks and may meet fields that were never validated.
    const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
    // The 64-bit tick constants make these products 64-bit. For 1970-01-01 the day count is
    // 719,162, and times 864,000,000,000 that is UnixEpochTicks.
    return DaysFromCivil(year, m, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond + subMillisecondTicks;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    // Rules out negative counts, so the divisions and remainders below give fields that are not
    // negative.
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw Failure("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
    DateTime result;
    CivilFromDays(ticks / TimeSpan::TicksPerDay, result.year, result.month, result.day);
    // The time of day is peeled off from the largest unit down, each remainder feeding the next
    // division.
    int64_t rest = ticks % TimeSpan::TicksPerDay;
    result.hour = static_cast<int>(rest / TimeSpan::TicksPerHour);
    rest %= TimeSpan::TicksPerHour;
    result.minute = static_cast<int>(rest / TimeSpan::TicksPerMinute);
    rest %= TimeSpan::TicksPerMinute;
    result.second = static_cast<int>(rest / TimeSpan::TicksPerSecond);
    rest %= TimeSpan::TicksPerSecond;
    result.millisecond = static_cast<int>(rest / TimeSpan::TicksPerMillisecond);
    result.subMillisecondTicks = static_cast<int>(rest % TimeSpan::TicksPerMillisecond);
    return result;
}

DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((DaysFromCivil(year, month, day) + 1) % 7);
}

// Counts from 1: 1 March 2024 is 60 days after 1 January, so the result is 61.
int DateTime::dayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

DateTime DateTime::Date() const { return DateTime(year, month, day); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(Ticks() - Date().Ticks()); }

// With the current value in range, the limits are compared by subtraction because current + ticks
// could overflow before a check on the sum.
DateTime DateTime::AddTicks(int64_t ticks) const {
    const int64_t current = Ticks();
    if ((ticks > 0 && ticks > MaxTicks - current) || (ticks < 0 && ticks < MinTicks - current)) {
        throw Failure("The added or subtracted value results in an un-representable DateTime.");
    }
    return FromTicks(current + ticks);
}

// The amount is rounded to whole ticks before it is added, so AddHours(-0.5) moves back exactly
// 18,000,000,000 ticks. A day here is a fixed 24 hours.
DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(RoundToTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(RoundToTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(RoundToTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(RoundToTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(RoundToTicks(value, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0 in 64 bits. For 31 January 2024 plus one month, 2024 * 12 + 0 + 1
    // = 24289 splits into year 2024 and month index 1, February, and the day drops to 29.
    const int64_t index = static_cast<int64_t>(year) * 12 + (month - 1) + months;
    // Rounds down for a negative index, so the range test sees the true year.
    const int64_t newYear = index >= 0 ? index / 12 : (index - 11) / 12;
    if (newYear < 1 || newYear > 9999) {
        throw Failure("The added or subtracted value results in an un-representable DateTime.");
    }
    // Starting from a copy carries the time of day over unchanged.
    DateTime result = *this;
    result.year = static_cast<int>(newYear);
    result.month = static_cast<int>(index - newYear * 12) + 1;
    const int length = DaysInMonth(result.year, result.month);
    if (result.day > length) result.day = length;
    return result;
}

DateTime DateTime::AddYears(int years) const {
    // No shift inside years 1..9999 exceeds 9998, so this bound refuses nothing valid and keeps
    // years * 12 within an int. 29 February plus one year becomes 28 February through AddMonths.
    if (years < -10000 || years > 10000) {
        throw Failure("The added or subtracted value results in an un-representable DateTime.");
    }
    return AddMonths(years * 12);
}

std::string DateTime::ToString(std::string_view format) const {
    // Taken from the tick count so that milliseconds and the ticks below them form one number,
    // 0..9,999,999.
    const int64_t fraction = Ticks() % TimeSpan::TicksPerSecond;  // 7 digits
    std::string out;
    FormatReader reader(format);
    Piece piece;
    while (reader.Next(piece)) {
        const int n = piece.count;
        switch (piece.letter) {
            case 0: out += piece.literal; break;
            // 2005 gives "5" for y, "05" for yy, "2005" for yyy and "02005" for yyyyy.
            case 'y': out += n <= 2 ? Padded(year % 100, n) : Padded(year, n); break;
            case 'M':
                // The name lookup has no bounds check, so month must be in 1..12.
                if (n >= 4) out += kMonthNames[static_cast<size_t>(month - 1)];
                else if (n == 3) out += std::string(kMonthNames[static_cast<size_t>(month - 1)]).substr(0, 3);
                else out += Padded(month, n);
                break;
            case 'd':
                if (n >= 4) out += DayOfWeekName(dayOfWeek());
                else if (n == 3) out += std::string(DayOfWeekName(dayOfWeek())).substr(0, 3);
                else out += Padded(day, n);
                break;
            case 'H': out += Padded(hour, n >= 2 ? 2 : 1); break;
            case 'h': out += Padded(Hour12(hour), n >= 2 ? 2 : 1); break;
            case 'm': out += Padded(minute, n >= 2 ? 2 : 1); break;
            case 's': out += Padded(second, n >= 2 ? 2 : 1); break;
            case 'f':
            case 'F': {
                const int digits = n > 7 ? 7 : n;
                int64_t divisor = 1;
                // Digits are cut off, not rounded: for a fraction of 1,239,999 and fff the divisor
                // is 10,000 and the output "123". Padding keeps leading zeros, so 5 ms gives
                // "005".
                for (int i = digits; i < 7; ++i) divisor *= 10;
                std::string text = Padded(fraction / divisor, digits);
                // A zero fraction leaves nothing, yet a '.' written before F in the format is
                // still copied as a literal.
                if (piece.letter == 'F') {
                    while (!text.empty() && text.back() == '0') text.pop_back();
                }
                out += text;
                break;
            }
            case 't': {
                const char* mark = hour < 12 ? "AM" : "PM";
                out += n >= 2 ? std::string(mark) : std::string(1, mark[0]);
                break;
            }
            default: break;
        }
    }
    return out;
}

// Goes through the format once from left to right with no backtracking; the first mismatch returns
// nullopt.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    TextReader in(text);
    Field fYear, fMonth, fDay, fHour, fMinute, fSecond, fFraction, fWeekday;
    enum class Mark { None, AM, PM } mark = Mark::None;

    FormatReader reader(format);
    Piece piece;
    while (reader.Next(piece)) {
        const int n = piece.count;
        int64_t v = 0;
        switch (piece.letter) {
            case 0:
                if (!in.Literal(piece.literal)) return std::nullopt;
                break;
            case 'y':
                if (n <= 2) {
                    // yy needs two digits, y takes one or two.
                    if (!in.Digits(n == 1 ? 1 : 2, 2, v)) return std::nullopt;
                    v += v < 50 ? 2000 : 1900;
                } else if (!in.Digits(n, n > 4 ? n : 4, v)) {
                    return std::nullopt;
                }
                if (!fYear.Assign(v)) return std::nullopt;
                break;
            case 'M':
                if (n >= 3) {
                    const int index = in.Name(kMonthNames, n == 3);
                    if (index < 0) return std::nullopt;
                    v = index + 1;
                } else if (!in.Digits(n, 2, v)) {
                    return std::nullopt;
                }
                if (!fMonth.Assign(v)) return std::nullopt;
                break;
            case 'd':
                if (n >= 3) {
                    const int index = in.Name(kDayNames, n == 3);
                    // The weekday is only stored here, since the full date may not be known yet;
                    // it is compared once the date is complete.
                    if (index < 0 || !fWeekday.Assign(index)) return std::nullopt;
                } else if (!in.Digits(n, 2, v) || !fDay.Assign(v)) {
                    return std::nullopt;
                }
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                if (!in.Digits(n >= 2 ? 2 : 1, 2, v)) return std::nullopt;
                // H and h share one field, so a format that has both needs the same number in both
                // places.
                Field& field = piece.letter == 'm' ? fMinute : piece.letter == 's' ? fSecond : fHour;
                // Other limits, such as hour 24 or minute 60, are left to the checks at the end.
                if (piece.letter == 'h' && v > 12) return std::nullopt;
                if (!field.Assign(v)) return std::nullopt;
                break;
            }
            case 'f':
            case 'F': {
                // The digits are the leading ones of the seven-digit tick fraction; F may
                // stop early (its trailing zeros were left out when written).
                const int digits = n > 7 ? 7 : n;
                int read = 0;
                if (!in.Digits(piece.letter == 'f' ? digits : 0, digits, v, &read)) return std::nullopt;
                // Scales to seven digits by the number actually read: "5" becomes 5,000,000 ticks,
                // half a second, and "05" becomes 500,000.
                for (int i = read; i < 7; ++i) v *= 10;
                if (!fFraction.Assign(v)) return std::nullopt;
                break;
            }
            case 't': {
                Mark found = Mark::None;
                if (n >= 2) {
                    if (in.MatchNoCase("AM")) found = Mark::AM;
                    else if (in.MatchNoCase("PM")) found = Mark::PM;
                } else {
                    // A single t consumes one letter, so "AM" in the text would leave the M for
                    // the next piece to match.
                    if (in.MatchNoCase("A")) found = Mark::AM;
                    else if (in.MatchNoCase("P")) found = Mark::PM;
                }
                if (found == Mark::None || (mark != Mark::None && mark != found)) return std::nullopt;
                mark = found;
                break;
            }
            default: return std::nullopt;
        }
    }
    if (!in.AtEnd()) return std::nullopt;

    if (!fYear.set || !fMonth.set || !fDay.set) {
        // The clock is read once, so the parts taken from it belong to the same day.
        const DateTime now = Clock::Now();
        if (!fYear.set && !fMonth.set && !fDay.set) {
            fYear.Assign(now.year);
            fMonth.Assign(now.month);
            fDay.Assign(now.day);
        } else {
            if (!fYear.set) fYear.Assign(now.year);
            if (!fMonth.set) fMonth.Assign(1);
            if (!fDay.set) fDay.Assign(1);
        }
    }

    // Without an hour token this is 0, so a date alone parses as midnight, or as noon if a PM mark
    // is present.
    int64_t hour = fHour.value;
    if (mark == Mark::AM) {
        if (hour > 12) return std::nullopt;
        if (hour == 12) hour = 0;
    } else if (mark == Mark::PM) {
        // An hour of 12 or more stays as it is, so 12 PM is noon and 15 PM is accepted as 15.
        if (hour > 23) return std::nullopt;
        if (hour < 12) hour += 12;
    }

    DateTime result(static_cast<int>(fYear.value), static_cast<int>(fMonth.value), static_cast<int>(fDay.value),
                    static_cast<int>(hour), static_cast<int>(fMinute.value), static_cast<int>(fSecond.value));
    result.millisecond = static_cast<int>(fFraction.value / TimeSpan::TicksPerMillisecond);
    result.subMillisecondTicks = static_cast<int>(fFraction.value % TimeSpan::TicksPerMillisecond);
    // The constructor checks nothing, so 30 February or minute 60 is caught here. It has to come
    // before dayOfWeek, which needs a valid month.
    if (!result.IsValid()) return std::nullopt;
    if (fWeekday.set && static_cast<int>(result.dayOfWeek()) != fWeekday.value) return std::nullopt;
    return result;
}

} // namespace platform
