#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in 100 ns ticks. The component accessors truncate toward zero, so
// 59.5 s reads as 59 seconds and a negative span has negative components.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Rounds to the nearest tick; NaN gives zero and values beyond the range saturate, because
    // the seconds often come from a stored float that may hold anything.
    static TimeSpan fromSeconds(double seconds);

    constexpr std::int64_t ticks() const { return ticks_; }
    double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    // Whole days, then the hours within the day, the minutes within the hour and so on.
    constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

// A calendar date-time: 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian) and a kind.
//
// A local value remembers the offset from universal time it had when it was made, so it always
// names one real moment, even in the repeated hour when clocks go back. Local wall times are
// resolved through the C library's time-zone rules, which honour the TZ variable; a wall time
// that falls into the hour skipped when clocks go forward moves on by the size of the gap.
//
// Comparison, subtraction and addition work on the moment a value names (a local value is taken
// at its universal time, the other kinds at their ticks), so the span between two local times on
// either side of a daylight-saving change is the real time that passed, and adding a span to a
// local time gives the local wall time that real span later. Results beyond year 1 or 9999
// saturate at the range's ends.
class DateTime {
public:
    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;  // 0001-01-01 00:00, unspecified
    // Throws std::out_of_range for a field outside the calendar (month 13, 30 February, ...).
    DateTime(int year, int month, int day, int hour, int minute, int second,
             Kind kind = Kind::Local);
    // For the local kind the ticks are a local wall time. Throws std::out_of_range for ticks
    // outside [0, kMaxTicks].
    static DateTime fromTicks(std::int64_t ticks, Kind kind);

    std::int64_t ticks() const { return ticks_; }
    Kind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    // An unspecified value is taken as local by toUniversalTime and as universal by toLocalTime.
    DateTime toUniversalTime() const;
    DateTime toLocalTime() const;

    // The packed 64-bit form: bits 0-61 ticks, bits 62-63 the kind. A local value is packed as
    // kind 2 with its universal ticks, so the number is negative; unpacking gives a local value
    // again. Kind 3 is read as local as well; ticks beyond the range saturate.
    std::int64_t toBinary() const;
    static DateTime fromBinary(std::int64_t packed);

    // The profile keeps a moment as the decimal text of toBinary(). Reading accepts exactly an
    // optional minus sign and digits whose value is a valid packed form.
    std::string toStoredText() const;
    static std::optional<DateTime> fromStoredText(std::string_view text);

    // "YYYY-MM-DDTHH:MM:SS" as a local wall time (the --clock option); nullopt when malformed.
    static std::optional<DateTime> parseIso(std::string_view text);
    std::string toIso() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(const DateTime& other) const;
    std::strong_ordering operator<=>(const DateTime& other) const;
    bool operator==(const DateTime& other) const { return moment() == other.moment(); }

private:
    DateTime(std::int64_t ticks, Kind kind, std::int64_t offsetTicks)
        : ticks_(ticks), kind_(kind), offsetTicks_(offsetTicks) {}
    static DateTime localAtMoment(std::int64_t utcTicks);
    static DateTime localAtWallTime(std::int64_t wallTicks);
    // The universal ticks of a local value; the ticks themselves for the other kinds.
    std::int64_t moment() const { return ticks_ - offsetTicks_; }

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    std::int64_t offsetTicks_ = 0;  // local wall time minus universal time; 0 for other kinds
};

}  // namespace engine
