// The browser build's floating-point from_chars and to_chars (backend/web/compat/charconv) give
// what the desktop's standard library gives: the settings files read and write the same text on
// both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "backend/web/compat/charconv"

namespace {

// Returns the library's shortest text that reads back to the same value. 64 bytes leave room to
// spare: a double needs at most 24 characters in this form. A failure becomes the word "error", so
// it shows up in the comparison.
template <class Real>
std::string Standard(Real value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "error";
}

template <class Real>
std::string Compat(Real value) {
    char buffer[64];
    auto [end, ec] = curbside_compat::RealToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "error";
}

template <class Real>
void ExpectSameText(Real value) {
    EXPECT_EQ(Compat(value), Standard(value)) << "value " << static_cast<double>(value);
}

TEST(WebCharconvTest, ToCharsWritesTheStandardsShortestText) {
    const double doubles[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 1.0 / 3, 2.0 / 3, 100, 1e21, 1e22, 123456789012345680.0,
                              1e-5, 1e-7, 0.000123, 1.5e-7, 5e-324, 1.7976931348623157e308, 0.3, 60, 1.25, 12345.678,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double d : doubles) ExpectSameText(d);
    const float floats[] = {0.0f, 1.0f, 0.1f, 0.25f, 1.0f / 3, 16777216.0f, 1e10f, 3.4028235e38f, 1e-45f, 0.016666668f,
                            0.8f, 2.5e-6f};
    for (float f : floats) ExpectSameText(f);
    // Many values of every size and precision.
    std::mt19937_64 random(7);
    // Together with the exponent this spans sizes up to about 1e41, and at the small end values
    // that a float can hold just as a subnormal.
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double d = mantissa(random) * std::pow(10.0, exponent(random));
        ExpectSameText(d);
        ExpectSameText(static_cast<float>(d));
        // Rounding to thousandths, as 1.23456 to 1.235, adds values with short texts among the
        // long random ones.
        ExpectSameText(std::round(d * 1000) / 1000);
    }
}

template <class Real>
void ExpectSameRead(const char* text) {
    const char* last = text + std::char_traits<char>::length(text);
    // Both start at 7 because a refused read must leave its target alone: a parser that writes
    // before failing would no longer match.
    Real standard = 7, compat = 7;
    const std::from_chars_result s = std::from_chars(text, last, standard);
    const std::from_chars_result w = curbside_compat::RealFromChars(text, last, compat);
    EXPECT_EQ(w.ec, s.ec) << sizeof(Real) << "-byte \"" << text << "\"";
    // Compared as offsets: "1.5abc" must stop at 3 and "abc" at 0.
    EXPECT_EQ(w.ptr - text, s.ptr - text) << sizeof(Real) << "-byte \"" << text << "\"";
    // NaN is unequal even to itself, so for "nan" just the error code and the end offset are
    // compared.
    if (!std::isnan(standard)) {
        EXPECT_EQ(compat, standard) << sizeof(Real) << "-byte \"" << text << "\"";
    }
}

TEST(WebCharconvTest, FromCharsReadsAndRefusesAsTheStandardDoes) {
    // Some texts part the two types: 1e39 fits a double but exceeds the largest float, about
    // 3.4e38. A leading plus or space is refused, and "0x1p3" reads as 0, stopping at the x.
    const char* const texts[] = {"0",   "-0",   "1.5",   "-2.25e3", "1e-400", "1e400", ".5",   "5.",
                                 "+1",  " 1",   "abc",   "",        "-",      "0x1p3", "1e",   "1e+",
                                 "inf", "-inf", "nan",   "1.5abc",  "12e2x",  "3.4e38", "1e39", "0.1",
                                 "1e-310", "1e-40"};
    for (const char* text : texts) {
        ExpectSameRead<double>(text);
        ExpectSameRead<float>(text);
    }
}

} // namespace
