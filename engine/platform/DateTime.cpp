/*
 * Converts between calendar fields, 100 ns ticks, packed numbers and text, and resolves local
 * times through the C library. Field and day arithmetic goes through daysFromCivil and
 * civilFromDays, shifted between the 1970 and year 1 origins. Local values are built by
 * localAtMoment, which looks up the offset for a universal moment; localAtWallTime first finds
 * that moment with mktime. Since ticks_ holds wall time and offsetTicks_ the difference,
 * arithmetic, comparison and packing go through moment().
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kTicksPerMinute = TimeSpan::kTicksPerMinute;
constexpr std::int64_t kTicksPerHour = TimeSpan::kTicksPerHour;
constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
// The low 62 bits are enough for ticks because kMaxTicks is below 2^62, which leaves the top two
// bits for the kind.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr int kKindShift = 62;
// Days from 0001-01-01 to 1970-01-01, the origin of the civil-date conversions below.
constexpr std::int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / kTicksPerDay;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as part of the year before, so a leap day comes last in its year
    // and shifts no later month.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April (m = 1)
    // and 61 for May (m = 2).
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 itself, era 4 gives 584388 and dayOfEra is 135080, which add up
    // to 719468 and so yield 0.
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of daysFromCivil, using the same eras and years that start in March.
constexpr CivilDate civilFromDays(std::int64_t daysSinceUnixEpoch) {
    const std::int64_t z = daysSinceUnixEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460, the last of the first
    // four years, becomes 1459 and gives year 3; without them it would give year 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // Undoes the shift: January and February belong to the next calendar year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// Ties the date arithmetic to kUnixEpochTicks at compile time; both sides are -719162 days.
static_assert(daysFromCivil(1, 1, 1) == -kDaysBeforeUnixEpoch);

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be within 1 to 12.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool validFields(int year, int month, int day, int hour, int minute, int second) {
    // The month has to pass here before daysInMonth may use it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > daysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t ticksOfFields(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = daysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
    return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
           second * kTicksPerSecond;
}

CivilDate civilOfTicks(std::int64_t ticks) {
    return civilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch);
}

std::int64_t clampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

// Whole Unix seconds of a tick count, rounded down, and the ticks left over.
struct UnixSeconds {
    std::time_t seconds;
    std::int64_t remainderTicks;
};

UnixSeconds toUnixSeconds(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - DateTime::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    std::int64_t remainder = sinceEpoch % kTicksPerSecond;
    // Division truncates toward zero, so moments before 1970 need a step down. One tick before the
    // epoch gives 0 and -1, which becomes second -1 with 9,999,999 ticks left over.
    if (remainder < 0) {
        seconds -= 1;
        remainder += kTicksPerSecond;
    }
    return {static_cast<std::time_t>(seconds), remainder};
}

std::int64_t fromUnixSeconds(std::time_t seconds, std::int64_t remainderTicks) {
    return DateTime::kUnixEpochTicks + static_cast<std::int64_t>(seconds) * kTicksPerSecond +
           remainderTicks;
}

// The local offset from universal time at a moment, under the current TZ rules.
std::int64_t localOffsetAt(std::int64_t utcTicks) {
    // localtime_r need not reread TZ by itself; tzset makes a changed TZ take effect.
    tzset();
    const UnixSeconds unix = toUnixSeconds(utcTicks);
    std::tm fields{};
    // A moment the library cannot convert is treated as having no offset.
    if (localtime_r(&unix.seconds, &fields) == nullptr) return 0;
    return static_cast<std::int64_t>(fields.tm_gmtoff) * kTicksPerSecond;
}

// Does not check for overflow, so callers must pass short pieces; parseIso passes at most four
// digits.
std::optional<int> parseDigits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) {
    if (std::isnan(seconds)) return {};
    constexpr double kLimit = 9.2233720368547758e18;  // 2^63
    const double ticks = seconds * static_cast<double>(kTicksPerSecond);
    // llround has no defined result outside the 64-bit range, so both ends are handled first. 2^63
    // itself is already one more than the largest tick count.
    if (ticks >= kLimit) return fromTicks(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -kLimit) return fromTicks(std::numeric_limits<std::int64_t>::min());
    return fromTicks(std::llround(ticks));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind)
    : kind_(kind) {
    if (!validFields(year, month, day, hour, minute, second)) {
        throw std::out_of_range("DateTime: a field is outside the calendar");
    }
    ticks_ = ticksOfFields(year, month, day, hour, minute, second);
    // The fields gave a wall time; resolving it sets the offset and may also change ticks_ when
    // that wall time does not exist.
    if (kind == Kind::Local) *this = localAtWallTime(ticks_);
}

DateTime DateTime::fromTicks(std::int64_t ticks, Kind kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("DateTime: ticks out of range");
    if (kind == Kind::Local) return localAtWallTime(ticks);
    return DateTime(ticks, kind, 0);
}

// Stores the wall time together with the offset used to get it. For 12:00 universal at two hours
// ahead, ticks_ reads 14:00 and moment() subtracts the two hours again.
DateTime DateTime::localAtMoment(std::int64_t utcTicks) {
    const std::int64_t moment = clampTicks(utcTicks);
    const std::int64_t offset = localOffsetAt(moment);
    return DateTime(clampTicks(moment + offset), Kind::Local, offset);
}

DateTime DateTime::localAtWallTime(std::int64_t wallTicks) {
    // Read the wall time's fields as if it were universal, then let mktime find the moment.
    const UnixSeconds asIfUniversal = toUnixSeconds(wallTicks);
    std::tm fields{};
    if (gmtime_r(&asIfUniversal.seconds, &fields) == nullptr) {
        return DateTime(wallTicks, Kind::Local, 0);
    }
    // gmtime_r has set this to 0, meaning no daylight saving; -1 leaves that decision to mktime.
    fields.tm_isdst = -1;
    errno = 0;
    const std::time_t moment = std::mktime(&fields);
    // -1 is also the valid moment one second before the epoch, so errno, cleared above, separates
    // it from a failure.
    if (moment == -1 && errno != 0) return DateTime(wallTicks, Kind::Local, 0);
    // std::tm holds whole seconds, so the fraction is put back here. The offset is looked up
    // afresh for the moment found.
    return localAtMoment(fromUnixSeconds(moment, asIfUniversal.remainderTicks));
}

int DateTime::year() const {
    return civilOfTicks(ticks_).year;
}
int DateTime::month() const {
    return civilOfTicks(ticks_).month;
}
int DateTime::day() const {
    return civilOfTicks(ticks_).day;
}
int DateTime::hour() const {
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}
int DateTime::minute() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}

DateTime DateTime::toUniversalTime() const {
    switch (kind_) {
        case Kind::Utc:
            return *this;
        case Kind::Local:
            return DateTime(clampTicks(moment()), Kind::Utc, 0);
        case Kind::Unspecified:
            // localAtWallTime returns a local value, so the second call takes the Local case and
            // the recursion ends there.
            return localAtWallTime(ticks_).toUniversalTime();
    }
    return *this;
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == Kind::Local) return *this;
    return localAtMoment(ticks_);
}

// The stored offset is dropped: a local value is packed by its moment, and unpacking looks the
// offset up again under the rules then in force.
std::int64_t DateTime::toBinary() const {
    const auto kindBits = static_cast<std::uint64_t>(kind_) << kKindShift;
    const std::int64_t ticks = kind_ == Kind::Local ? clampTicks(moment()) : ticks_;
    return static_cast<std::int64_t>(kindBits | static_cast<std::uint64_t>(ticks));
}

DateTime DateTime::fromBinary(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    // Clamping keeps an oversized tick field from producing a date beyond year 9999.
    const std::int64_t ticks = clampTicks(static_cast<std::int64_t>(bits & kTicksMask));
    switch (bits >> kKindShift) {
        case 0:
            return DateTime(ticks, Kind::Unspecified, 0);
        case 1:
            return DateTime(ticks, Kind::Utc, 0);
        default:
            return localAtMoment(ticks);
    }
}

std::string DateTime::toStoredText() const {
    return std::to_string(toBinary());
}

std::optional<DateTime> DateTime::fromStoredText(std::string_view text) {
    std::int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, packed);
    // Text left over after the number, as in "12x", is refused, as are empty text and values
    // beyond 64 bits.
    if (error != std::errc{} || stop != end) return std::nullopt;
    // fromBinary would quietly clamp such ticks; stored text that holds them is rejected instead.
    if ((static_cast<std::uint64_t>(packed) & kTicksMask) > static_cast<std::uint64_t>(kMaxTicks)) {
        return std::nullopt;
    }
    return fromBinary(packed);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // Only separators are compared here; positions marked 'd' are checked by parseDigits
        // below.
        if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
    }
    const auto year = parseDigits(text.substr(0, 4));
    const auto month = parseDigits(text.substr(5, 2));
    const auto day = parseDigits(text.substr(8, 2));
    const auto hour = parseDigits(text.substr(11, 2));
    const auto minute = parseDigits(text.substr(14, 2));
    const auto second = parseDigits(text.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The constructor throws on bad fields, so checking first turns a date such as 30 February
    // into nullopt.
    if (!validFields(*year, *month, *day, *hour, *minute, *second)) return std::nullopt;
    return DateTime(*year, *month, *day, *hour, *minute, *second, Kind::Local);
}

std::string DateTime::toIso() const {
    const CivilDate date = civilOfTicks(ticks_);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month,
                  date.day, hour(), minute(), second());
    return text;
}

// Saturates twice: first at the 64-bit limits, then at the calendar range. A local result gets the
// offset valid at its new moment, so a day added across a clock change can show a different hour.
DateTime DateTime::operator+(TimeSpan span) const {
    const std::int64_t sum = saturatingAdd(moment(), span.ticks());
    if (kind_ == Kind::Local) return localAtMoment(sum);
    return DateTime(clampTicks(sum), kind_, 0);
}

TimeSpan DateTime::operator-(const DateTime& other) const {
    return TimeSpan::fromTicks(moment() - other.moment());
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
    return moment() <=> other.moment();
}

}  // namespace engine
