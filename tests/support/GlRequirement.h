#pragma once
// What a test does when it cannot make a GL context: it skips, or it fails when
// CURBSIDE_REQUIRE_GL is set (scripts/test sets it, so CI cannot go green without drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline bool GlContextRequired() {
    const char* value = std::getenv("CURBSIDE_REQUIRE_GL");
    return value && *value && std::string(value) != "0";
}

// Ends the calling case (a test body or SetUp): a failure or a skip, with the reason.
#define CURBSIDE_GL_MISSING(reason)                                          \
    do {                                                                     \
        if (GlContextRequired()) GTEST_FAIL() << "no GL context: " << (reason); \
        GTEST_SKIP() << "no GL context: " << (reason);                       \
    } while (0)
