/*
 * Checks dates, spans and the wall clock against fixed calendar facts, refused input and zones
 * whose local time jumps or repeats. Values go through their forms (ticks, packed integer, stored
 * text, ISO text) and are compared after the way back. Local times depend on the TZ variable, so
 * the tests that name a zone hold a ScopedTimeZone while they compute; the parameterised ones keep
 * it in the fixture from SetUp to TearDown. TZ belongs to the whole process, so these tests must
 * not share it with other threads.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

using Kind = DateTime::Kind;

// Sets TZ for one test and puts the previous value back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // getenv returns a pointer into the environment, which setenv may invalidate, so the old
        // value is copied first. The tzset that follows makes the C library read the new zone.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // was absent is removed again instead of being set to an empty string.
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put TZ back a second time, possibly in the middle of another test.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all.
    std::optional<std::string> previous_;
};

TEST(DateTimeTest, TicksOfKnownDates) {
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, Kind::Utc).ticks(), 0);
    // The 2000 years before 2001 hold 730485 days; times 86400 seconds and 10000000 ticks, that
    // gives this number.
    EXPECT_EQ(DateTime(2001, 1, 1, 0, 0, 0, Kind::Utc).ticks(), 631139040000000000);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, Kind::Utc).ticks(), DateTime::kUnixEpochTicks);
    // kMaxTicks is the last tick of year 9999, so the start of its last second lies
    // kTicksPerSecond - 1 ticks earlier.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, Kind::Utc).ticks(),
              DateTime::kMaxTicks - (TimeSpan::kTicksPerSecond - 1));
}

TEST(DateTimeTest, FieldsSurviveTheTickForm) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // The rows sit at the ends of the range and around leap days: 2000 has a 29 February because
    // 400 divides it, while 1900 and 2100 have none.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},      {1900, 3, 1, 12, 0, 0}, {2000, 2, 29, 23, 59, 59},
        {2024, 12, 31, 6, 7, 8}, {2100, 2, 28, 1, 2, 3}, {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, Kind::Utc);
        // Unspecified keeps the zone out of the comparison: the same ticks must give the same
        // fields without a shift.
        const DateTime back = DateTime::fromTicks(value.ticks(), Kind::Unspecified);
        EXPECT_EQ(back.year(), c.year);
        EXPECT_EQ(back.month(), c.month);
        EXPECT_EQ(back.day(), c.day);
        EXPECT_EQ(back.hour(), c.hour);
        EXPECT_EQ(back.minute(), c.minute);
        EXPECT_EQ(back.second(), c.second) << value.toIso();
    }
}

TEST(DateTimeTest, FieldsOutsideTheCalendarAreRefused) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks a single field. 1900 is the century case of the leap rule, and hour 24 is
    // refused even as a way to write the next midnight.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},     {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, Kind::Utc),
                     std::out_of_range);
    }
    // 0 and kMaxTicks are the ends of the valid range, so these are the nearest values outside it.
    EXPECT_THROW(DateTime::fromTicks(-1, Kind::Utc), std::out_of_range);
    EXPECT_THROW(DateTime::fromTicks(DateTime::kMaxTicks + 1, Kind::Utc), std::out_of_range);
}

TEST(DateTimeTest, PackedFormCarriesTheKind) {
    const DateTime utc(2001, 1, 1, 0, 0, 0, Kind::Utc);
    // The ticks stay below 2^62, which leaves the two top bits for the kind: bit 62 marks UTC, and
    // an unspecified time packs to its bare ticks. A local time sets the sign bit, which is why
    // ZoneTest expects negative numbers.
    EXPECT_EQ(utc.toBinary(), 631139040000000000 | (std::int64_t{1} << 62));
    const DateTime plain = DateTime::fromTicks(631139040000000000, Kind::Unspecified);
    EXPECT_EQ(plain.toBinary(), 631139040000000000);
    EXPECT_EQ(DateTime::fromBinary(utc.toBinary()).kind(), Kind::Utc);
    EXPECT_EQ(DateTime::fromBinary(plain.toBinary()).kind(), Kind::Unspecified);
}

TEST(DateTimeTest, StoredTextThatIsNoTimestampIsRefused) {
    // The text must be one integer from end to end, without the leading blank or plus sign that
    // strtoll would accept. The last two rows are numbers: one does not fit 64 bits, and
    // 4611686018427387903 is 2^62 - 1, which has no kind bits and lies above kMaxTicks.
    const char* cases[] = {"",
                           "abc",
                           "12a",
                           " 5",
                           "5 ",
                           "1.5",
                           "+5",
                           "--5",
                           "99999999999999999999",
                           "4611686018427387903"};
    for (const char* text : cases) EXPECT_FALSE(DateTime::fromStoredText(text)) << text;
}

TEST(DateTimeTest, IsoTextRoundTrip) {
    // The parsed time is local, and UTC has no skipped or repeated hour that could alter the text
    // on its way back.
    ScopedTimeZone zone("UTC");
    const auto parsed = DateTime::parseIso("2024-02-29T13:45:07");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind(), Kind::Local);
    EXPECT_EQ(parsed->toIso(), "2024-02-29T13:45:07");
    const char* malformed[] = {"",
                               "2024-02-30T00:00:00",
                               "2024-02-29 13:45:07",
                               "2024-2-29T13:45:07",
                               "2024-02-29T13:45",
                               "2024-02-29T24:00:00",
                               "20x4-02-29T13:45:07",
                               "2024-02-29T13:45:07Z"};
    for (const char* text : malformed) EXPECT_FALSE(DateTime::parseIso(text)) << text;
}

TEST(DateTimeTest, AdditionSaturatesAtTheEndsOfTheRange) {
    const DateTime late(9999, 12, 31, 0, 0, 0, Kind::Utc);
    // Adding this span to `late` would overflow 64 bits, so checking the range after a plain
    // addition would not do. The subtraction gives a negative count, which is raised to 0.
    const TimeSpan huge = TimeSpan::fromTicks(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((late + huge).ticks(), DateTime::kMaxTicks);
    EXPECT_EQ((late - huge).ticks(), 0);
}

TEST(TimeSpanTest, ComponentsTruncateWithinTheirUnit) {
    struct Case {
        double seconds;
        int days, hours, minutes, wholeSeconds;
    };
    // 1100 seconds are 18 minutes and 20 seconds. Truncation goes towards zero, so -75.9 gives -1
    // minute and -15 seconds, not -2 and 44.
    const Case cases[] = {
        {59.5, 0, 0, 0, 59},       {1100, 0, 0, 18, 20},   {86400, 1, 0, 0, 0},
        {30 * 3600.0, 1, 6, 0, 0}, {-75.9, 0, 0, -1, -15}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TimeSpan span = TimeSpan::fromSeconds(c.seconds);
        EXPECT_EQ(span.days(), c.days) << c.seconds;
        EXPECT_EQ(span.hours(), c.hours) << c.seconds;
        EXPECT_EQ(span.minutes(), c.minutes) << c.seconds;
        EXPECT_EQ(span.seconds(), c.wholeSeconds) << c.seconds;
        EXPECT_DOUBLE_EQ(span.totalSeconds(), c.seconds);
    }
}

TEST(TimeSpanTest, SecondsThatAreNoLengthStayDefined) {
    // Converting NaN or a double beyond the integer range is undefined in C++, so fromSeconds has
    // to settle these before its conversion: NaN becomes 0, the others the nearest limit.
    EXPECT_EQ(TimeSpan::fromSeconds(std::nan("")).ticks(), 0);
    EXPECT_EQ(TimeSpan::fromSeconds(1e300).ticks(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TimeSpan::fromSeconds(-INFINITY).ticks(), std::numeric_limits<std::int64_t>::min());
}

// A zone with a moment at which its clocks change, and two wall times on either side of it.
struct ZoneCase {
    const char* zone;
    int year, month, day;  // the change happens between 00:00 and 06:00 on this local day
    // Six hours on the clock are 21600 seconds; a skipped hour leaves 18000 and a repeated one
    // makes 25200.
    double realSecondsFromMidnightToSix;
};

// gtest finds this through argument lookup and prints it for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.zone << ' ' << c.year << '-' << c.month << '-' << c.day;
}

class ZoneTest : public ::testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override {
        const std::string zone = GetParam().zone;
        // A zone without tzdata must be skipped, since the C library may quietly treat an unknown
        // name as UTC. GTEST_SKIP returns from SetUp, so zone_ stays empty and the test body does
        // not run; TearDown still does, and resetting an empty optional does nothing.
        if (zone != "UTC" && !std::filesystem::exists("/usr/share/zoneinfo/" + zone)) {
            GTEST_SKIP() << "no tzdata for " << zone;
        }
        zone_.emplace(GetParam().zone);
    }
    void TearDown() override { zone_.reset(); }

    DateTime wallTime(int hour) const {
        const ZoneCase& c = GetParam();
        return DateTime(c.year, c.month, c.day, hour, 0, 0, Kind::Local);
    }

private:
    std::optional<ScopedTimeZone> zone_;
};

TEST_P(ZoneTest, ElapsedTimeAcrossTheChangeIsRealTime) {
    const DateTime midnight = wallTime(0);
    const DateTime six = wallTime(6);
    EXPECT_DOUBLE_EQ((six - midnight).totalSeconds(), GetParam().realSecondsFromMidnightToSix);
    // Adding the measured span must lead back to six o'clock. In New York on 10 March it is 18000
    // seconds, which plain arithmetic on the wall time would carry to 05:00.
    const DateTime later = midnight + (six - midnight);
    EXPECT_EQ(later.toIso(), six.toIso());
}

TEST_P(ZoneTest, PackedLocalTimeRoundTripsAcrossTheChange) {
    const DateTime start = wallTime(0);
    // Steps of ten minutes up to 36 cover six real hours and so pass over the change. The fraction
    // reaches down to single ticks, so a packed form that rounded to coarser units would fail.
    for (int step = 0; step <= 36; ++step) {
        const DateTime local = start + TimeSpan::fromSeconds(step * 600.0 + 0.1234567);
        ASSERT_EQ(local.kind(), Kind::Local);
        const std::int64_t packed = local.toBinary();
        EXPECT_LT(packed, 0);
        const DateTime back = DateTime::fromBinary(packed);
        EXPECT_EQ(back.kind(), Kind::Local);
        EXPECT_EQ(back.ticks(), local.ticks()) << local.toIso();
        // In a repeated hour two moments share one wall time; the distance from `start` tells them
        // apart.
        EXPECT_EQ(back - start, local - start) << local.toIso();
        const auto fromText = DateTime::fromStoredText(local.toStoredText());
        ASSERT_TRUE(fromText);
        EXPECT_EQ(fromText->ticks(), local.ticks());
    }
}

// Lord Howe Island moves its clocks by half an hour, giving 19800 and 23400 seconds, which catches
// code that assumes whole hours. UTC and Kolkata have no change on their days and serve as plain
// cases.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest,
                         ::testing::Values(ZoneCase{"UTC", 2024, 3, 10, 21600},
                                           ZoneCase{"America/New_York", 2024, 3, 10, 18000},
                                           ZoneCase{"America/New_York", 2024, 11, 3, 25200},
                                           ZoneCase{"Europe/Berlin", 2024, 3, 31, 18000},
                                           ZoneCase{"Europe/Berlin", 2024, 10, 27, 25200},
                                           ZoneCase{"Asia/Kolkata", 2024, 3, 31, 21600},
                                           ZoneCase{"Australia/Lord_Howe", 2024, 10, 6, 19800},
                                           ZoneCase{"Australia/Lord_Howe", 2024, 4, 7, 23400}));

TEST(DateTimeZoneTest, TheRepeatedHourKeepsBothMoments) {
    ScopedTimeZone zone("America/New_York");
    const DateTime firstUtc(2024, 11, 3, 5, 30, 0, Kind::Utc);  // 01:30 daylight time
    const DateTime first = firstUtc.toLocalTime();
    const DateTime second = first + TimeSpan::fromSeconds(3600);  // 01:30 standard time
    EXPECT_EQ(first.toIso(), "2024-11-03T01:30:00");
    EXPECT_EQ(second.toIso(), "2024-11-03T01:30:00");
    // If packing kept just the wall time, both would unpack to the same moment and the difference
    // would be 0.
    EXPECT_EQ(DateTime::fromBinary(second.toBinary()) - DateTime::fromBinary(first.toBinary()),
              TimeSpan::fromSeconds(3600));
    EXPECT_EQ(DateTime::fromBinary(first.toBinary()).toUniversalTime().ticks(), firstUtc.ticks());
}

TEST(DateTimeZoneTest, KindsConvertThroughTheZone) {
    ScopedTimeZone zone("Asia/Kolkata");
    const DateTime utc(2024, 1, 1, 0, 0, 0, Kind::Utc);
    EXPECT_EQ(utc.toLocalTime().toIso(), "2024-01-01T05:30:00");
    EXPECT_EQ(utc.toLocalTime().toUniversalTime().ticks(), utc.ticks());
    // Equality compares moments, not fields: 05:30 in Kolkata equals 00:00 UTC.
    EXPECT_EQ(utc.toLocalTime(), utc);
    const DateTime unspecified = DateTime::fromTicks(utc.ticks(), Kind::Unspecified);
    // An unspecified time is taken as local when converted to UTC and as UTC when converted to
    // local, so the same value moves 5:30 back here and 5:30 forward below.
    EXPECT_EQ(unspecified.toUniversalTime().toIso(), "2023-12-31T18:30:00");
    EXPECT_EQ(unspecified.toLocalTime().toIso(), "2024-01-01T05:30:00");
}

TEST(WallClockTest, AdvanceAndSetMoveTheClock) {
    ScopedTimeZone zone("America/New_York");
    WallClock clock(DateTime(2024, 3, 10, 1, 59, 0));
    // One minute reaches 02:00, which the zone skips to 03:00, and the other 60.5 seconds lead to
    // 03:01:00.5. The ISO text drops the half second; the difference below shows that the clock
    // kept it.
    clock.advance(120.5);
    EXPECT_EQ(clock.now().toIso(), "2024-03-10T03:01:00");
    EXPECT_EQ(clock.now() - DateTime(2024, 3, 10, 1, 59, 0), TimeSpan::fromSeconds(120.5));

    const DateTime utc(2030, 6, 1, 12, 0, 0, Kind::Utc);
    // The clock takes a UTC time but reports local time: noon UTC in June is 08:00 in New York.
    clock.set(utc);
    EXPECT_EQ(clock.now().kind(), Kind::Local);
    EXPECT_EQ(clock.now(), utc);
    EXPECT_EQ(clock.now().toIso(), "2030-06-01T08:00:00");
}

TEST(WallClockTest, StartsAtTheSystemTime) {
    const WallClock clock;
    const auto system = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const DateTime systemNow = DateTime::fromTicks(
        DateTime::kUnixEpochTicks + system * TimeSpan::kTicksPerSecond, Kind::Utc);
    EXPECT_EQ(clock.now().kind(), Kind::Local);
    // The margin covers the fraction lost in the whole seconds of time_t and the time between the
    // two readings.
    EXPECT_LT(std::abs((clock.now() - systemNow).totalSeconds()), 5.0);
}

}  // namespace
}  // namespace engine
