#pragma once
// The local clock (date and time of day), injectable for tests and the driver.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// A local date-time to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 of the same (local, zone-less) calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(double seconds) const;
    // "MM/dd/yyyy HH:mm:ss", the invariant general form of the save files.
    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Whole seconds between two date-times, either way round (a clock set back counts too); at most
// the largest int.
int WholeSecondsApart(const DateTime& a, const DateTime& b);

class Clock {
public:
    // The current local time: the real clock, or the fixed time set by a test.
    static DateTime Now();
    static void SetFixed(const DateTime& now);
    static void Advance(double seconds); // only when fixed; fixes it at the real time first otherwise
    static void UseRealClock();
};

} // namespace eng
