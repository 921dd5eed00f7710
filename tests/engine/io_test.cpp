/*
 * Writes real files in a temporary folder and checks two layers: whole-file reads, writes and
 * moves, and the typed preference store kept in one file of the player data folder. Folder
 * listings are compared in full, so a leftover temporary file fails a test. Persistence is checked
 * by replacing the World, which stands for a new process, and reading the values back; failures
 * must also show up in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"
#include "engine/io/PreferenceStore.h"
#include "tests/support/LoggedError.h"
#include "tests/support/TempPlayerFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A fresh world and an empty player data folder per test.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp.emplace("io");
        folder = temp->Path();
    }
    void TearDown() override { temp.reset(); }

    // A new process on the same data folder.
    void Restart() {
        // The folder and its files stay. Values read after this come from disk, so a setter that
        // had not saved would be found out.
        world.reset();
        world.emplace();
    }

    std::optional<World> world{std::in_place};
    std::optional<TempPlayerFolder> temp;
    fs::path folder;
};

using AtomicFileTest = IoTest;

TEST_F(AtomicFileTest, WritesWholeFilesAndLeavesNoTemporaryFile) {
    fs::path file = folder / "save.json";
    ASSERT_TRUE(WriteWholeFile(file, "first version, rather long"));
    // The explicit length keeps the zero byte, where a plain literal would stop after 5
    // characters. The text is shorter than the first, so remains of a longer old file would show.
    ASSERT_TRUE(WriteWholeFile(file, std::string("short\0bin\n", 10)));
    EXPECT_EQ(ReadWholeFile(file), std::string("short\0bin\n", 10)) << "replaced whole, bytes kept";
    EXPECT_EQ(test_files::Names(folder), std::vector<std::string>{"save.json"});

    ASSERT_TRUE(WriteWholeFile(folder / "new" / "deep" / "a.txt", ""));
    EXPECT_EQ(ReadWholeFile(folder / "new" / "deep" / "a.txt"), "") << "missing folders are created";
}

TEST_F(AtomicFileTest, MissingFileReadsAsNoneWithoutAnError) {
    EXPECT_EQ(ReadWholeFile(folder / "absent.json"), std::nullopt);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldStateAndCleansUp) {
    fs::create_directory(folder / "taken");
    test_files::Write(folder / "taken" / "inside.txt", "old");
    EXPECT_FALSE(WriteWholeFile(folder / "taken", "new")) << "a folder cannot be replaced by a file";
    EXPECT_TRUE(LoggedError("taken"));
    EXPECT_EQ(ReadWholeFile(folder / "taken" / "inside.txt"), "old");

    test_files::Write(folder / "plain", "x");
    EXPECT_FALSE(WriteWholeFile(folder / "plain" / "child.txt", "new")) << "the parent is a file";
    EXPECT_EQ(test_files::Names(folder), (std::vector<std::string>{"plain", "taken"})) << "no temporary file left";
    EXPECT_EQ(test_files::Names(folder / "taken"), std::vector<std::string>{"inside.txt"});
}

TEST_F(AtomicFileTest, MoveAsideAsBadReplacesAnOlderCopy) {
    test_files::Write(folder / "a.json", "older");
    // The suffix goes after the whole name, and a second move overwrites the first copy, so at
    // most one is kept.
    ASSERT_EQ(MoveAsideAsBad(folder / "a.json"), folder / "a.json.bad");
    test_files::Write(folder / "a.json", "newer");
    ASSERT_EQ(MoveAsideAsBad(folder / "a.json"), folder / "a.json.bad");
    EXPECT_EQ(test_files::Names(folder), std::vector<std::string>{"a.json.bad"});
    EXPECT_EQ(ReadWholeFile(folder / "a.json.bad"), "newer");

    EXPECT_EQ(MoveAsideAsBad(folder / "absent"), std::nullopt);
    EXPECT_TRUE(LoggedError("absent"));
}

using PreferenceStoreTest = IoTest;

TEST_F(PreferenceStoreTest, TypedValuesSurviveARestart) {
    PreferenceStore::SetInt("level", 12);
    PreferenceStore::SetFloat("volume", 0.1f);
    PreferenceStore::SetString("name", "Ada \"the\" driver");
    PreferenceStore::SetInt("gone", 1);
    PreferenceStore::DeleteKey("gone");
    // The file is there with no explicit save call, so the setters write it themselves.
    EXPECT_EQ(test_files::Names(folder), std::vector<std::string>{PreferenceStore::kFileName});

    Restart();
    EXPECT_EQ(PreferenceStore::GetInt("level"), 12);
    // The match is exact, so the stored form of 0.1f must keep enough digits to restore the same
    // float.
    EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.1f) << "a float reads back exactly";
    EXPECT_EQ(PreferenceStore::GetString("name"), "Ada \"the\" driver");
    EXPECT_TRUE(PreferenceStore::HasKey("level"));
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
}

TEST_F(PreferenceStoreTest, AbsentKeyOrOtherKindGivesTheFallback) {
    PreferenceStore::SetString("text", "7");
    PreferenceStore::SetFloat("ratio", 2.5f);
    PreferenceStore::SetInt("count", 3);
    // The number kinds widen but do not narrow: int 3 reads as 3.0f, while 2.5f read as an int
    // gives the fallback and is not cut to 2. The string "7" is not parsed.
    EXPECT_EQ(PreferenceStore::GetInt("absent", -1), -1);
    EXPECT_EQ(PreferenceStore::GetInt("text", -1), -1);
    EXPECT_EQ(PreferenceStore::GetInt("ratio", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("count", "none"), "none");
    EXPECT_EQ(PreferenceStore::GetFloat("count"), 3.0f) << "a whole number is a float too";
}

TEST_F(PreferenceStoreTest, BrokenFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken covers more than bad syntax: [1, 2] is valid JSON, but its root is not an object with
    // keys.
    for (const char* broken : {"{\"level\": 3", "[1, 2]", ""}) {
        SCOPED_TRACE(broken);
        fs::remove(folder / "preferences.json.bad");
        test_files::Write(PreferenceStore::FilePath(), broken);
        Restart();
        EXPECT_FALSE(PreferenceStore::HasKey("level"));
        EXPECT_TRUE(LoggedError("preferences.json"));
        EXPECT_EQ(ReadWholeFile(folder / "preferences.json.bad"), broken);

        PreferenceStore::SetInt("level", 4);
        Restart();
        EXPECT_EQ(PreferenceStore::GetInt("level"), 4) << "a new file replaces the broken one";
    }
}

TEST_F(PreferenceStoreTest, ReadsTheStoreOfTheCurrentDataFolder) {
    PreferenceStore::SetInt("level", 1);
    fs::path other = folder / "other";
    DataPaths::SetPlayerDataDir(other);
    // Each folder has its own store: the level of the first folder is not seen here, and switching
    // back finds 1, untouched by the 2 set in between.
    EXPECT_FALSE(PreferenceStore::HasKey("level"));
    PreferenceStore::SetInt("level", 2);
    DataPaths::SetPlayerDataDir(folder);
    EXPECT_EQ(PreferenceStore::GetInt("level"), 1);

    // The file is changed from outside the store, and Reload makes it drop the 1 it had read.
    test_files::Write(PreferenceStore::FilePath(), R"({"level": 5})");
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("level"), 5) << "Reload reads the file again";
}

} // namespace
