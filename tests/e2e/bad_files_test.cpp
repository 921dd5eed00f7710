// Every file the game reads, damaged every way a disk or a hand can damage it: no crash, no
// hang, a message that names the file, the bad copy kept, and the good progress kept.
// A new file the game reads gets a row in kGameFiles.
#include <filesystem>
#include <string>

#include "store/StoreSaveData.h"
#include "tests/e2e/CurbsideRun.h"
#include "tests/support/FileDamage.h"

namespace {

namespace fs = std::filesystem;

enum class Outcome {
    CannotStart, // a broken asset: exit 3 with the problems listed
    Defaults,    // the built-in defaults stand in, logged
    SetAside,    // a save: the bad copy is kept as .bad, the game goes on with what is good
};

const char* const kGoodPreferences =
    R"({"settings_CoinsCountID": 50, "settings_CurrentLevelID": 5, "settings_ActualLevelID": 5})";
const char* const kGoodUserData = R"({"magnetNum":2,"magnifierNum":1})";
// The default skins (0, 20) and a bought car (5) and environment (21), both selected.
const StoreSaveData kGoodStore{{0, 20, 5, 21}, 5, 21};

// The store's record is binary: [endianness byte][tag u32][layout u32][count u32][ids i32...]
// [selected car i32][selected environment i32]. Its damages are those of its bytes.
std::string WithWord(std::string bytes, size_t at, const std::string& word) { return bytes.replace(at, 4, word); }

const std::vector<FileDamage>& RecordDamages() {
    static const std::vector<FileDamage> damages = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"cut by one byte", [](const std::string& good) { return good.substr(0, good.size() - 1); }},
        {"another tag", [](const std::string& good) { return WithWord(good, 1, "JSON"); }},
        {"unknown layout", [](const std::string& good) { return WithWord(good, 5, std::string("\x02\0\0\0", 4)); }},
        {"absurd count", [](const std::string& good) { return WithWord(good, 9, "\xff\xff\xff\x7f"); }},
        {"a JSON text", [](const std::string&) { return std::string(kGoodPreferences); }},
        {"50 MB", [](const std::string& good) { return good + std::string(50 << 20, '\0'); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"a folder", nullptr, true},
    };
    return damages;
}

// The good save files of the table: the shipped first-start records with some progress in them.
std::string GoodChallenges() {
    std::ifstream in(fs::path(CURBSIDE_ASSETS_DIR) / "Challenge/ChallengeData.json");
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(in);
    record["normalList"][0].update({{"isUnLock", true}, {"isPlay", true}, {"isPass", true}, {"bestScores", 7}});
    return record.dump();
}
std::string GoodRooms() {
    std::ifstream in(fs::path(CURBSIDE_ASSETS_DIR) / "RoomData/RoomData.json");
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(in);
    record["roomList"][0]["nowRoomProcess"] = 1;
    record["roomList"][0]["furnitures"][0].update({{"isUnLock", true}, {"nowIndex", 2}});
    return record.dump();
}

// What a dump shows of a save's own progress: kept (the good part of the file was used) or the
// first-start defaults in its place.
void StoreProgress(const nlohmann::json& dump, bool kept) {
    EXPECT_EQ(dump["store"]["owned"], kept ? nlohmann::json::array({0, 20, 5, 21}) : nlohmann::json::array({0, 20}));
    EXPECT_EQ(dump["skins"]["lot"] == "City", !kept);
}
void ChallengeProgress(const nlohmann::json& dump, bool kept) {
    EXPECT_EQ(dump["challenge"]["normal"][0]["bestScores"], kept ? 7 : -1);
}
void RoomProgress(const nlohmann::json& dump, bool kept) { EXPECT_EQ(dump["room"]["progress"], kept ? "1/9" : "0/9"); }

struct GameFile {
    const char* path; // under the assets or the player data folder
    bool asset;
    Outcome outcome;
    const std::vector<FileDamage>& (*damages)() = file_damage::All;
    void (*progress)(const nlohmann::json& dump, bool kept) = nullptr; // a save's own progress
    bool unknownMembersAreProblems = true; // an asset checked member by member
    // A save: a run that writes it (with its arguments), to show what becomes of a folder in its
    // place: reported as not saved, or kept aside as .bad like a damaged file and the save made.
    const char* savingScript = "dump\n";
    const char* savingArgs = "--start-level 3";
    bool folderKeptAside = false;
};

// The sofa of the living room bought with the good preferences' coins.
const char* const kBuySofa = "advance 2.5\ntap 150 1650\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n"
                             "click-place 0\nadvance 0.6\nclick Canvas/DecoratePanel/DecorateWindow/frame/btnSure\n"
                             "advance 0.6\ndump\n";

const GameFile kGameFiles[] = {
    {"levels/kinds.json", true, Outcome::CannotStart},
    {"levels/main.json", true, Outcome::CannotStart},
    {"levels/normal.json", true, Outcome::CannotStart},
    {"levels/hard.json", true, Outcome::CannotStart},
    {"game_config.json", true, Outcome::CannotStart},
    {"tutorial.json", true, Outcome::CannotStart},
    {"Challenge/ChallengeData.json", true, Outcome::CannotStart, file_damage::All, nullptr, false},
    {"RoomData/RoomData.json", true, Outcome::CannotStart, file_damage::All, nullptr, false},
    {"settings.json", true, Outcome::Defaults},
    {"preferences.json", false, Outcome::SetAside},
    {"StoreData.dat", false, Outcome::SetAside, RecordDamages, StoreProgress},
    // The developer's key W writes the first-start challenge record.
    {"ChallengeData.json", false, Outcome::SetAside, file_damage::All, ChallengeProgress, true, "key W\nframes 2\ndump\n", "", true},
    {"RoomData.json", false, Outcome::SetAside, file_damage::All, RoomProgress, true, kBuySofa, "--start-level 6", true},
};

bool IsStoreRecord(const std::string& path) { return path == "StoreData.dat"; }

// What a save file holds after the run can be read again.
bool Readable(const std::string& path, const std::string& text) {
    std::string reason;
    if (IsStoreRecord(path)) return store_file::Decode(text, reason).has_value();
    return !nlohmann::json::parse(text, nullptr, false).is_discarded();
}

bool LogMentions(const nlohmann::json& dump, const std::string& part) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class BadFileTest : public CurbsideTest, public ::testing::WithParamInterface<GameFile> {
protected:
    void WriteGoodPlayerFiles() {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << kGoodPreferences;
        std::ofstream(dataDir / "UserData.json") << kGoodUserData;
        std::ofstream(dataDir / "StoreData.dat", std::ios::binary) << store_file::Encode(kGoodStore);
        std::ofstream(dataDir / "ChallengeData.json") << GoodChallenges();
        std::ofstream(dataDir / "RoomData.json") << GoodRooms();
    }
};

TEST_P(BadFileTest, EveryDamageIsSurvivedAndReported) {
    const GameFile& file = GetParam();
    if (file.asset) UseAssetsCopy();
    const fs::path target = (file.asset ? assetsDir : dataDir) / file.path;
    const std::string name = fs::path(file.path).filename().string();

    for (const FileDamage& damage : file.damages()) {
        SCOPED_TRACE(std::string(file.path) + ", " + damage.name);
        WriteGoodPlayerFiles();
        const std::string good = Read(file.asset ? fs::path(CURBSIDE_ASSETS_DIR) / file.path : target);
        const file_damage::DamagedFile damaged(damage, target, good);
        const std::string& bad = damaged.Bad();
        // A folder in place of the preference file shows only when something is saved: play two wins.
        const bool playWins = damage.folder && file.outcome == Outcome::SetAside;
        RunResult run = playWins ? Run("", "--headless --autoplay --levels 0-1", false) : Run("advance 1\ndump\n");

        switch (file.outcome) {
        case Outcome::CannotStart:
            if (!damage.unreadable && !file.unknownMembersAreProblems) {
                EXPECT_EQ(run.exitCode, 0) << "a record read member by member ignores a member it does not know";
                break;
            }
            EXPECT_EQ(run.exitCode, 3) << run.err.substr(0, 2000);
            EXPECT_NE(run.err.find(name), std::string::npos) << run.err.substr(0, 2000);
            EXPECT_LE(Count(run.err, "\n"), 110) << "the problem list is bounded";
            break;
        case Outcome::Defaults:
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(LogMentions(run.LastDump(), name));
            EXPECT_EQ(run.LastDump()["currentLevelId"], 5) << "the saved progress is kept";
            break;
        case Outcome::SetAside:
            ASSERT_EQ(run.exitCode, 0) << run.err;
            if (playWins) {
                EXPECT_EQ(Count(run.out + run.err, "Progress is not being saved"), 0) << "the bot prints no log";
                RunResult told = Run(file.savingScript, file.savingArgs);
                ASSERT_EQ(told.exitCode, 0) << told.err;
                if (file.folderKeptAside) {
                    EXPECT_TRUE(fs::is_directory(target.string() + ".bad"));
                    EXPECT_TRUE(fs::is_regular_file(target) && Readable(file.path, Read(target))) << "the save was made";
                    break;
                }
                EXPECT_TRUE(LogMentions(told.LastDump(), "Progress is not being saved to " + target.string()));
                break;
            }
            const nlohmann::json& dump = run.LastDump();
            EXPECT_EQ(dump["userData"]["magnetNum"], 2) << "the other saves are untouched";
            if (file.progress) {
                EXPECT_EQ(dump["currentLevelId"], 5) << "the other saves are untouched";
                EXPECT_EQ(dump["coins"], 50) << "the other saves are untouched";
                file.progress(dump, !damage.unreadable);
            }
            if (damage.unreadable) {
                EXPECT_TRUE(LogMentions(dump, name));
                EXPECT_EQ(Read(target.string() + ".bad"), bad) << "the bad copy is kept byte for byte";
            }
            if (fs::exists(target)) {
                EXPECT_TRUE(Readable(file.path, Read(target))) << "what is left can be read";
            }
            RunResult again = Run("advance 1\ndump\n");
            EXPECT_EQ(again.exitCode, 0);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, BadFileTest, ::testing::ValuesIn(kGameFiles), [](const auto& info) {
    std::string name = info.param.path;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

} // namespace

namespace {

TEST_F(CurbsideTest, AKindWithoutAModelIsABrokenAsset) {
    UseAssetsCopy();
    const std::filesystem::path kinds = assetsDir / "levels" / "kinds.json";
    nlohmann::json catalogue = nlohmann::json::parse(Read(kinds));
    catalogue["movableObjects"].push_back({{"name", "Van1x2"}, {"shopIndex", 6}, {"size", {1, 2}}});
    std::ofstream(kinds) << catalogue.dump();
    RunResult run = Run("dump\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("car kind 'Van1x2' (shopIndex 6) has no model in the skin Classic"), std::string::npos)
        << run.err;
}

} // namespace
