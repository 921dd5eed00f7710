/*
 * These cases cover saved records from the bottom up: the mapping between a struct and JSON text,
 * the manager that reads and writes such text as files, and the player's record kept on top of it.
 * Crate and its list of Part serve the first two layers, UserData the last. A load parses the
 * text, then maps it onto defaults; when either step fails, the caller gets a default record and a
 * broken save is set aside under a ".bad" name. The fixture supplies separate assets and data
 * folders, a clock that starts at kNow, and Restart for a new process.
 */
#include "tests/foundation/save_Fixture.h"

#include <nlohmann/json.hpp>

#include "foundation/save/JsonMgr.h"
#include "foundation/save/UserData.h"
#include "foundation/save/UserDataManager.h"

namespace {

using nlohmann::ordered_json;

// Both defaults are non-empty, so a part read from partial JSON shows which members were filled in
// and which were left alone.
struct Part {
    std::string name = "bolt";
    int count = 1;
};
// The member list sets the order of the output. The macro stands in the type's own namespace,
// where the JSON library looks up conversions, and before Crate's, which needs it for the parts.
CURBSIDE_JSON_MAPPER(Part, name, count)

// Fields deliberately not in alphabetical order.
struct Crate {
    // 7, "none" and -1 cannot be mistaken for zeroed memory, so the checks for kept defaults mean
    // something.
    int zebra = 7;
    bool open = false;
    std::string label = "none";
    eng::DateTime packed{2000, 1, 2, 3, 4, 5};
    std::vector<Part> parts;
    int alpha = -1;
};
CURBSIDE_JSON_MAPPER(Crate, zebra, open, label, packed, parts, alpha)

Crate FromText(const std::string& text) { return ordered_json::parse(text).get<Crate>(); }

// The exact compact text of a new record, eleven members in table order. Both times equal kNow
// because a new UserData takes them from the clock, so this matches only while the clock has not
// been advanced.
const std::string kDefaultUserData =
    R"({"magnetNum":0,"magnifierNum":0,"liveNum":5,"maxliveNum":5,"lastCollectTime":"12/18/2024 15:04:05",)"
    R"("lastLiveRefreshTime":"12/18/2024 15:04:05","maxCanCollectCoin":100,"nowNormalLevelIndex":0,)"
    R"("nowHardLevelIndex":0,"maxChallengeLevelNum":30,"maxLevelNum":100})";

using MapperTest = SaveTest;

TEST_F(MapperTest, RoundTripIsByteForByteInDeclarationOrder) {
    Crate crate;
    // Each field gets a value other than its default, alpha 0 instead of -1 for example, so a
    // member left out in either direction changes the text. The quotes in the label also exercise
    // escaping.
    crate.zebra = 3;
    crate.open = true;
    crate.label = "fragile \"glass\"";
    crate.packed = {2024, 12, 18, 15, 4, 5};
    crate.parts = {{"nut", 4}, {"gear", 0}};
    crate.alpha = 0;
    const std::string text =
        R"({"zebra":3,"open":true,"label":"fragile \"glass\"","packed":"12/18/2024 15:04:05",)"
        R"("parts":[{"name":"nut","count":4},{"name":"gear","count":0}],"alpha":0})";
    // ordered_json keeps members as inserted. The library's plain json sorts them by name and
    // would put alpha first.
    EXPECT_EQ(ordered_json(crate).dump(), text);
    Crate back = FromText(text);
    EXPECT_EQ(back.packed, crate.packed);
    EXPECT_EQ(ordered_json(back).dump(), text);
}

TEST_F(MapperTest, MissingNullAndUnknownMembersKeepTheDefaults) {
    // Four situations in one text: null for the label, no zebra, an unknown member with nested
    // content, and a part that has only a count.
    Crate crate = FromText(R"({"alpha":9,"label":null,"extra":{"deep":[1]},"parts":[{"count":2,"size":5}]})");
    EXPECT_EQ(crate.alpha, 9);
    EXPECT_EQ(crate.label, "none");
    EXPECT_EQ(crate.zebra, 7);
    EXPECT_EQ(crate.packed, (eng::DateTime{2000, 1, 2, 3, 4, 5}));
    // Stops the case here if the list is empty, since the next lines index its first element.
    ASSERT_EQ(crate.parts.size(), 1u);
    EXPECT_EQ(crate.parts[0].name, "bolt");
    EXPECT_EQ(crate.parts[0].count, 2);

    Crate into;
    // A value the text does not mention. If reading only overwrote the members it found, 100 would
    // survive.
    into.zebra = 100;
    ordered_json::parse(R"({"alpha":1})").get_to(into);
    EXPECT_EQ(into.zebra, 7) << "defaults come from a fresh record, not from the target";
}

TEST_F(MapperTest, DateTimesReadBackToTheSecondOrKeepTheDefault) {
    // 2028 is a leap year, so 29 February is a real day and must not be refused.
    EXPECT_EQ(FromText(R"({"packed":"02/29/2028 23:59:58"})").packed, (eng::DateTime{2028, 2, 29, 23, 59, 58}));
    // Each entry is pasted in as a raw JSON value, so its quotes belong to it. The second has the
    // right layout but names a day that does not exist, and the third is a number. Unlike other
    // members, a bad date-time does not throw: it is logged and the default stays.
    for (const char* bad : {R"("2024-12-18 15:04:05")", R"("02/30/2024 10:00:00")", "12", R"("")"}) {
        SCOPED_TRACE(bad);
        eng::Log::Clear();
        Crate crate = FromText(std::string(R"({"packed":)") + bad + "}");
        EXPECT_EQ(crate.packed, (eng::DateTime{2000, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(LoggedError("date-time"));
    }
}

TEST_F(MapperTest, MemberOfTheWrongTypeRejectsTheText) {
    // The exception leaves the mapper, so no half-filled record comes back. The last line shows
    // that a bad element deep in the list rejects the whole text as well.
    EXPECT_THROW(FromText(R"({"zebra":"seven"})"), nlohmann::json::type_error);
    EXPECT_THROW(FromText(R"([1,2])"), nlohmann::json::type_error);
    EXPECT_THROW(FromText(R"({"parts":[3]})"), nlohmann::json::type_error);
}

TEST_F(MapperTest, UserDataDefaultsInTableOrder) {
    EXPECT_EQ(ordered_json(UserData{}).dump(), kDefaultUserData);
}

using JsonMgrTest = SaveTest;

TEST_F(JsonMgrTest, SaveThenLoadThroughTheDataFolder) {
    Crate crate;
    crate.label = "saved";
    crate.parts = {{"nut", 4}};
    JsonMgr::Instance().SaveData(crate, "Crate", JsonType::Mapper);
    EXPECT_EQ(test_files::Names(data), std::vector<std::string>{"Crate.json"}) << "no temporary file is left";
    EXPECT_EQ(test_files::Read(data / "Crate.json"), ordered_json(crate).dump());

    // The file was written with Mapper, yet both types read it, so they share one format on disk.
    for (JsonType type : {JsonType::Mapper, JsonType::BuiltIn}) {
        Crate back = JsonMgr::Instance().LoadData<Crate>("Crate", type);
        EXPECT_EQ(back.label, "saved");
        EXPECT_EQ(back.parts.size(), 1u);
    }
    EXPECT_EQ(JsonMgr::Instance().LoadData<Crate>("Absent", JsonType::Mapper).label, "none");
}

TEST_F(JsonMgrTest, AssetsFolderFileIsPreferred) {
    // The same name exists in both folders with different labels, so the label tells which file
    // was read.
    test_files::Write(assets / "Crate.json", R"({"label":"from assets"})");
    test_files::Write(data / "Crate.json", R"({"label":"from saves"})");
    EXPECT_EQ(JsonMgr::Instance().LoadData<Crate>("Crate", JsonType::Mapper).label, "from assets");

    test_files::Write(assets / "Crate.json", "{broken");
    EXPECT_EQ(JsonMgr::Instance().LoadData<Crate>("Crate", JsonType::Mapper).label, "from saves")
        << "a broken asset is reported and the save is read instead";
    EXPECT_TRUE(LoggedError((assets / "Crate.json").string()));
    EXPECT_EQ(test_files::Read(assets / "Crate.json"), "{broken") << "assets are never renamed";
}

TEST_F(JsonMgrTest, BrokenSaveIsKeptAsideAndDefaultsAreUsed) {
    // The first text does not parse. The second and the last parse but do not fit the record. All
    // of them get the same treatment.
    for (const char* broken : {R"({"label":"half)", R"({"zebra":"seven"})", "", "[]"}) {
        SCOPED_TRACE(broken);
        eng::Log::Clear();
        test_files::Write(data / "Crate.json", broken);
        EXPECT_EQ(JsonMgr::Instance().LoadData<Crate>("Crate", JsonType::Mapper).label, "none");
        // The listing holds only the ".bad" name, so the save was moved, not copied. From the
        // second round on an older ".bad" is already there and must be replaced, as the next check
        // expects this round's text.
        EXPECT_EQ(test_files::Names(data), std::vector<std::string>{"Crate.json.bad"});
        EXPECT_EQ(test_files::Read(data / "Crate.json.bad"), broken);
        EXPECT_TRUE(LoggedError((data / "Crate.json").string()));
    }
}

TEST_F(JsonMgrTest, UnknownTypeWritesAnEmptyFileAndLoadsDefaults) {
    // A perfectly readable save, so the default label that follows comes from the unknown type and
    // not from the content. Saving with that type then empties the file.
    test_files::Write(data / "Crate.json", R"({"label":"kept"})");
    EXPECT_EQ(JsonMgr::Instance().LoadData<Crate>("Crate", static_cast<JsonType>(5)).label, "none");
    JsonMgr::Instance().SaveData(Crate{}, "Crate", static_cast<JsonType>(5));
    EXPECT_EQ(test_files::Read(data / "Crate.json"), "");
    EXPECT_TRUE(LoggedError("Unknown JSON type 5"));
}

using UserDataManagerTest = SaveTest;

TEST_F(UserDataManagerTest, FirstStartWritesTheDefaultRecord) {
    // The first GetInstance does the work: it finds no file, builds the default record and writes
    // it at once, without a call to SaveData.
    const UserData& user = UserDataManager::GetInstance()->userData;
    EXPECT_EQ(user.liveNum, 5);
    EXPECT_EQ(user.lastLiveRefreshTime, kNow);
    EXPECT_EQ(test_files::Read(data / "UserData.json"), kDefaultUserData);
}

TEST_F(UserDataManagerTest, ChangesSurviveARestartAndInitDataResets) {
    UserDataManager* manager = UserDataManager::GetInstance();
    manager->userData.magnetNum = 2;
    manager->userData.lastCollectTime = {2025, 1, 31, 8, 0, 59};
    // Assigning the public fields changes memory only; this call is what puts them on disk for the
    // restart.
    manager->SaveData();

    // Moves the clock an hour on, so a time read from the file, still kNow, can be told from one
    // newly stamped. The clock keeps its hour across Restart, which the last check relies on.
    eng::Clock::Advance(3600);
    Restart();
    manager = UserDataManager::GetInstance();
    EXPECT_EQ(manager->userData.magnetNum, 2);
    EXPECT_EQ(manager->userData.lastCollectTime, (eng::DateTime{2025, 1, 31, 8, 0, 59}));
    EXPECT_EQ(manager->userData.lastLiveRefreshTime, kNow);

    // Resets the record and also saves it: the second Restart reads magnetNum 0 with no SaveData
    // in between.
    manager->InitData();
    EXPECT_EQ(manager->userData.magnetNum, 0);
    Restart();
    EXPECT_EQ(UserDataManager::GetInstance()->userData.magnetNum, 0);
    EXPECT_EQ(UserDataManager::GetInstance()->userData.lastCollectTime, kNow.AddSeconds(3600));
}

TEST_F(UserDataManagerTest, PartialFileKeepsTheOtherDefaults) {
    test_files::Write(data / "UserData.json", R"({"liveNum":2,"nowHardLevelIndex":4,"retired":true})");
    const UserData& user = UserDataManager::GetInstance()->userData;
    EXPECT_EQ(user.liveNum, 2);
    EXPECT_EQ(user.nowHardLevelIndex, 4);
    EXPECT_EQ(user.maxLevelNum, 100);
    EXPECT_EQ(user.lastCollectTime, kNow);
    // Loading alone rewrites the file. Three members went in, one of them unknown, and the full
    // eleven come out.
    EXPECT_EQ(ordered_json::parse(test_files::Read(data / "UserData.json")).size(), 11u)
        << "the saved file has every member and drops the unknown one";
}

TEST_F(UserDataManagerTest, CorruptFileFallsBackAndIsKeptAside) {
    // The text breaks off after magnetNum was already complete. That 3 must not leak into the
    // result: the record is all defaults.
    const std::string corrupt = R"({"magnetNum":3,"liveNum":)";
    test_files::Write(data / "UserData.json", corrupt);
    EXPECT_EQ(UserDataManager::GetInstance()->userData.magnetNum, 0);
    EXPECT_EQ(test_files::Read(data / "UserData.json.bad"), corrupt);
    EXPECT_EQ(test_files::Read(data / "UserData.json"), kDefaultUserData);
    EXPECT_TRUE(LoggedError("UserData.json"));
}

} // namespace
