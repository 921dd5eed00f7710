// One game action's save files reach the disk together, whatever moment a crash picks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SaveBatch.h"
#include "engine/io/SaveStep.h"
#include "tests/support/TempFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The action runs in a forked child so that a kill can end a real process halfway through its disk
// work while the test goes on to inspect the folder.
class SaveBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    // The action in a child process that is killed before its Nth save step; true when the
    // kill came (false: the action ended before step N).
    static bool KilledAtStep(long step, void (*action)(const fs::path&), const fs::path& folder) {
        // The child gets its own copy of memory but shares the folder on disk, so texts pending in
        // its batch die with it and only what reached the files is left for the parent.
        pid_t child = fork();
        if (child == 0) {
            KillAtSaveStep(step);
            action(folder);
            // Leaves without running destructors or exit handlers, so the child neither goes on
            // with the remaining tests nor runs the fixture's clean-up on the shared folder.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Both checks are needed: a child that died of another signal, such as a segmentation
        // fault, does not count as killed at the step.
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Must stay above folder: members are initialised in declaration order, and folder is read
    // from temp.
    TempFolder temp{"batch"};
    const fs::path folder = temp.Path();
};

void SaveWinAndPurchase(const fs::path& folder) {
    // The commit happens when this batch goes out of scope at the closing brace, so the function
    // has to return before the child calls _exit.
    SaveBatch action;
    SaveFile(folder / "preferences.json", "after: coins 20, level 2");
    SaveFile(folder / "UserData.json", "after: 1 magnet");
    SaveFile(folder / "StoreData.dat", "after: skin 3 owned");
}

TEST_F(SaveBatchTest, ABatchWritesEachFileOnceWithItsLastText) {
    SaveFile(folder / "prefs", "old");
    {
        SaveBatch frame;
        SaveFile(folder / "prefs", "coins");
        {
            SaveBatch inner;
            SaveFile(folder / "prefs", "coins and level");
        }
        // ReadWholeFile looks at the disk, where the text is still the old one, while ReadSaveFile
        // also sees the text waiting in the open batch.
        EXPECT_EQ(ReadWholeFile(folder / "prefs"), "old") << "an inner batch does not commit";
        EXPECT_EQ(ReadSaveFile(folder / "prefs"), "coins and level") << "the game reads what it saved";
        EXPECT_FALSE(SaveFileExists(folder / "new"));
        SaveFile(folder / "new", "n");
        EXPECT_TRUE(SaveFileExists(folder / "new"));
    }
    EXPECT_EQ(ReadWholeFile(folder / "prefs"), "coins and level");
    EXPECT_EQ(ReadWholeFile(folder / "new"), "n");
    EXPECT_EQ(test_files::Names(folder), (std::vector<std::string>{"new", "prefs"})) << "no journal or temporary file left";
}

// Every step of a commit of three files: after the kill and the next start, the folder holds
// either every old text or every new one, and nothing else.
TEST_F(SaveBatchTest, AKillAtAnyStepOfACommitLeavesAllOldOrAllNew) {
    const std::vector<std::string> names = {"StoreData.dat", "UserData.json", "preferences.json"};
    int killed = 0, sawOld = 0, sawNew = 0;
    // 200 is only an upper bound; the loop normally ends at the first step number that the commit
    // does not reach.
    for (long step = 1; step < 200; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the fork.
        for (const std::string& name : names) std::ofstream(folder / name) << "before";
        const bool wasKilled = KilledAtStep(step, SaveWinAndPurchase, folder);
        // Plays the part of the next start of the game: it finishes or discards what the killed
        // child left behind.
        RecoverSaveFolder(folder);
        ASSERT_EQ(test_files::Names(folder), names) << "journal and temporary files are gone after the start";
        std::vector<std::string> texts;
        for (const std::string& name : names) texts.push_back(*ReadWholeFile(folder / name));
        const bool allOld = std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t == "before"; });
        const bool allNew = std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return t == "before"; });
        ASSERT_TRUE(allOld || allNew) << texts[0] << " | " << texts[1] << " | " << texts[2];
        (allOld ? sawOld : sawNew)++;
        // The run that was not killed has already been counted as new, so the check for more than
        // one new result needs at least one killed run that recovery completed.
        if (!wasKilled) break;
        ++killed;
    }
    EXPECT_GT(killed, 15) << "each file's write, flush and rename, and the journal's, are steps";
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 1) << "a kill after the journal was written is finished at the next start";
}

TEST_F(SaveBatchTest, TheStartRemovesTemporaryFilesAndIgnoresAForeignJournal) {
    std::ofstream(folder / "UserData.json") << "good";
    std::ofstream(folder / ".UserData.json.tmp-a1B2c3") << "half a writ";
    std::ofstream(folder / ".preferences.json.tmp-Zz9900") << "";
    // No file name stands before ".tmp-", so this does not match the pattern of the other three
    // and has to survive.
    std::ofstream(folder / ".tmp-notours") << "kept";
    fs::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "victim") << "untouched";
    std::ofstream(folder / ".victim.tmp-qqqqqq") << "overwrite";
    // The first entry aims into a subfolder and the second names a real save file as its temporary
    // file. Neither may be carried out: the victim keeps its text, UserData.json stays and no "x"
    // appears.
    std::ofstream(folder / ".save-journal")
        << R"([{"temp": ".victim.tmp-qqqqqq", "target": "elsewhere/victim"}, {"temp": "UserData.json", "target": "x"}])";
    RecoverSaveFolder(folder);
    EXPECT_EQ(test_files::Names(folder), (std::vector<std::string>{".tmp-notours", "UserData.json", "elsewhere"}));
    EXPECT_EQ(ReadWholeFile(folder / "elsewhere" / "victim"), "untouched");
    EXPECT_EQ(ReadWholeFile(folder / "UserData.json"), "good");
    // The three are the temporary files of UserData.json, preferences.json and victim; the journal
    // goes too but is not in the count.
    EXPECT_TRUE(Log::Contains("Removed 3 temporary files of interrupted saves in " + folder.string()));
}

TEST_F(SaveBatchTest, AFileThatCannotBeSavedIsReportedOnce) {
    // A folder with the save file's name makes the write fail, since a file cannot be renamed over
    // a directory.
    fs::create_directories(folder / "preferences.json");
    for (int frame = 0; frame < 3; ++frame) {
        // The batch commits at the end of each pass, so there are three failed commits and one
        // report.
        SaveBatch batch;
        SaveFile(folder / "preferences.json", "coins");
    }
    int reports = 0;
    for (const LogLine& line : Log::Lines())
        if (line.message.find("Progress is not being saved to") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// Where files last only once the platform copies them (the browser's IndexedDB), the folder
// sync hook is the platform's only word that a folder changed: every commit must end with a
// notice for each folder it touched, with nothing changing in that folder after it.
TEST_F(SaveBatchTest, EveryCommitEndsWithASyncNoticePerFolderItChanged) {
    struct Case {
        const char* name;
        void (*action)(const fs::path& folder);
        std::vector<std::string> folders; // relative to the test folder; "" is the folder itself
    };
    // The cases share one folder and run in order, so prefs gets a different text each time it is
    // written; a notice sent too early would hold the previous text and differ from the final
    // snapshot.
    const Case cases[] = {
        {"one file, no batch", [](const fs::path& f) { SaveFile(f / "prefs", "coins 10"); }, {""}},
        {"one file in a batch",
         [](const fs::path& f) {
             SaveBatch frame;
             SaveFile(f / "prefs", "coins 20");
         },
         {""}},
        {"three files through the journal", SaveWinAndPurchase, {""}},
        {"two folders",
         [](const fs::path& f) {
             SaveBatch frame;
             SaveFile(f / "prefs", "coins 30");
             SaveFile(f / "rooms" / "RoomData.json", "room 2");
             SaveFile(f / "rooms" / "Challenge.json", "pass 1");
         },
         {"", "rooms"}},
    };
    using Snapshot = std::vector<std::pair<std::string, std::string>>;
    auto snapshot = [](const fs::path& dir) {
        Snapshot files;
        for (const std::string& name : test_files::Names(dir))
            if (fs::is_regular_file(dir / name)) files.emplace_back(name, ReadWholeFile(dir / name).value_or(""));
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<fs::path, Snapshot>> notices;
        // The snapshot is taken inside the hook, which fixes what the folder held at the moment of
        // the notice.
        SetFolderSyncedHook([&](const fs::path& synced) { notices.emplace_back(synced, snapshot(synced)); });
        c.action(folder);
        // The hook refers to locals of this pass and must be removed before they go out of scope.
        SetFolderSyncedHook({});
        for (const std::string& relative : c.folders) {
            const fs::path changed = relative.empty() ? folder : folder / relative;
            // Searches from the back, because a folder may get several notices and only the last
            // has to match the final content.
            auto last = std::find_if(notices.rbegin(), notices.rend(),
                                     [&](const auto& notice) { return notice.first == changed; });
            ASSERT_NE(last, notices.rend()) << "no notice for " << relative;
            EXPECT_EQ(last->second, snapshot(changed)) << relative << " changed after its last notice";
        }
    }
}

} // namespace
