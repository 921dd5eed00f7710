// The log, vibration and sound histories keep their latest entries only, and readers with a
// cursor still get exactly what came after it; the log file keeps within its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/Vibration.h"
#include "engine/core/History.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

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

namespace {

// The log file of a long run: moved to FILE.1 before it passes its bound, during the run as at
// a start; a line that would not fit any file is cut; an old FILE.1 that cannot be replaced
// empties the file instead.
TEST(HistoryTest, TheLogFileAndItsOlderCopyStayWithinTwiceTheBound) {
    eng::World world;
    const TempFolder temp("log");
    const std::filesystem::path folder = temp.Path(), file = folder / "curbside.log", older = folder / "curbside.log.1";
    const auto total = [&] {
        std::error_code ec;
        const uintmax_t olderBytes = std::filesystem::is_regular_file(older) ? std::filesystem::file_size(older) : 0;
        return std::filesystem::file_size(file, ec) + olderBytes;
    };
    const std::string line(200, 'x');

    struct Case {
        const char* name;
        bool olderIsAFolder;
    };
    for (const Case& c : {Case{"rotating", false}, Case{"an older copy that cannot be replaced", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(older);
        if (c.olderIsAFolder) std::filesystem::create_directories(older);
        ASSERT_TRUE(eng::Log::WriteToFile(file));
        uintmax_t largest = 0;
        for (int i = 0; i < 30000; ++i) {
            eng::Log::Info(i % 5000 == 0 ? std::string(3 << 20, 'y') : line + std::to_string(i));
            if (i % 97 == 0) largest = std::max(largest, total());
        }
        EXPECT_LE(std::filesystem::file_size(file), eng::Log::kMaxFileBytes);
        EXPECT_LE(largest, 2 * eng::Log::kMaxFileBytes);
        EXPECT_GT(largest, eng::Log::kMaxFileBytes / 2) << "the log was written";
        if (!c.olderIsAFolder) {
            EXPECT_GT(std::filesystem::file_size(older), eng::Log::kMaxFileBytes / 2) << "the older part is kept";
        }
        // A start finds a full file: it is moved aside before anything is added.
        eng::Log::WriteToFile({});
        std::ofstream(file, std::ios::app) << std::string(eng::Log::kMaxFileBytes, 'z');
        ASSERT_TRUE(eng::Log::WriteToFile(file));
        eng::Log::Info("after a start");
        EXPECT_LE(total(), 2 * eng::Log::kMaxFileBytes + 4096);
        EXPECT_LT(std::filesystem::file_size(file), 1000u);
    }
    eng::Log::WriteToFile({});
}

} // namespace
