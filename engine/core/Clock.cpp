/*
 * Converts between calendar fields and a count of seconds, and supplies the current time from
 * g_fixed when set, else from the system. Arithmetic on dates goes through the count: AddSeconds
 * turns the fields into seconds, adds, and turns the sum back, so carries over days, months and
 * years need no code of their own.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace eng {
namespace {
std::optional<DateTime> g_fixed;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01: y 1969 gives era 4, yoe 369,
    // doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing; the last day of an era, doe 146096,
    // gives 145999 / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
} // namespace

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down, so that rest stays in 0..86399 before 1970 too: -1 gives day -1 and rest 86399,
    // which is 23:59:59 on 1969-12-31.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Beyond ten thousand years either way the date has no meaning; clamping keeps the
    // conversion to whole seconds defined.
    constexpr double kLimit = 1e4 * 366 * 24 * 3600;
    // Fractions round down, so 0.9 adds nothing and -0.5 takes off a whole second; NaN and
    // infinities add nothing.
    const double step = std::isfinite(seconds) ? std::clamp(std::floor(seconds), -kLimit, kLimit) : 0.0;
    return FromSeconds(ToSeconds() + static_cast<int64_t>(step));
}

std::string DateTime::ToString() const {
    char buf[32];
    // The remainders bound the width of each field, so the text fits buf whatever the fields hold.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month % 100, day % 100,
                  year % 10000, hour % 100, minute % 100, second % 100);
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    DateTime t;
    char tail = 0;
    // The last %c matches only when something follows the seconds; n is then 7 and the text is
    // refused.
    int n = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &t.month, &t.day, &t.year, &t.hour,
                        &t.minute, &t.second, &tail);
    if (n != 6) return std::nullopt;
    // The month must be tested before the day, because DaysInMonth uses it as an index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

DateTime Clock::Now() {
    if (g_fixed) return *g_fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Clock::SetFixed(const DateTime& now) { g_fixed = now; }

void Clock::Advance(double seconds) {
    DateTime base = Now();
    g_fixed = base.AddSeconds(seconds);
}

void Clock::UseRealClock() { g_fixed.reset(); }

int WholeSecondsApart(const DateTime& a, const DateTime& b) {
    const int64_t seconds = std::llabs(b.ToSeconds() - a.ToSeconds());
    return static_cast<int>(std::min<int64_t>(seconds, std::numeric_limits<int>::max()));
}

} // namespace eng
