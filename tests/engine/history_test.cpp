// The log, vibration and sound histories keep their latest entries only, and readers with a
// cursor still get exactly what came after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Vibration.h"
#include "engine/core/History.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

TEST(HistoryTest, KeepsTheLatestAndReadsSinceACursor) {
    eng::History<int> history(10);
    size_t cursor = 0;
    for (int i = 0; i < 1000; ++i) {
        history.Add(i);
        if (i == 994) cursor = history.Total();
    }
    EXPECT_LE(history.Kept().size(), 20u);
    EXPECT_GE(history.Kept().size(), 10u);
    EXPECT_EQ(history.Kept().back(), 999);
    EXPECT_EQ(history.Total(), 1000u);
    EXPECT_EQ(history.Since(cursor), (std::vector<int>{995, 996, 997, 998, 999}));
    EXPECT_EQ(history.Since(3).front(), history.Kept().front()) << "a cursor on dropped entries reads what is kept";
    history.Clear();
    history.Add(7);
    EXPECT_EQ(history.Since(cursor), std::vector<int>{7}) << "a cursor from before a clear reads everything";
}

TEST(HistoryTest, LogAndVibrationsStayBoundedOverALongRun) {
    eng::World world;
    size_t cursor = eng::Log::Count();
    for (int i = 0; i < 50000; ++i) {
        eng::Log::Info("line " + std::to_string(i));
        eng::Vibration::Vibrate(i);
        if (i == 49997) cursor = eng::Log::Count();
    }
    EXPECT_LE(eng::Log::Lines().size(), 20000u);
    EXPECT_LE(eng::Vibration::History().size(), 2000u);
    EXPECT_EQ(eng::Vibration::History().back(), 49999);
    const std::vector<eng::LogLine> last = eng::Log::ReadSince(cursor);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].message, "line 49998");
    EXPECT_EQ(cursor, eng::Log::Count());
}

} // namespace
