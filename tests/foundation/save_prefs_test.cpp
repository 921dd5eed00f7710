/*
 * These cases drive a static settings table whose kinds and defaults come from a JSON asset and
 * whose changed values live in the preference store under "settings_" plus the key's name. A case
 * chooses the asset folder, lets Init or a first access load the table, then compares what the
 * table returns with what the store and the log hold. The table is shared by the whole process, so
 * Restart stands for closing and reopening the game. An asset has to be chosen before the first
 * access that follows, because later reads come from memory.
 */
#include "tests/foundation/save_Fixture.h"

#include "engine/io/PreferenceStore.h"
#include "foundation/save/PrefsSettings.h"

namespace {

using Key = PrefsSettings::Key;
using Kind = PrefsSettings::Kind;
using eng::PreferenceStore;

// Compared as a whole string with each logged error, so rewording the message in the settings code
// makes the count in the wrong-kind case drop to zero.
const char* const kIncorrect = "Incorrect settings type";

class PrefsSettingsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Comes after the base set-up, so the shipped folder is the last choice made before the
        // case body. Cases that need another asset call UseAsset before touching a setting.
        UseShippedAsset();
    }
    void UseShippedAsset() { eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR); }
    // Writes the text into the case's own assets folder and points the engine there. It does not
    // load anything itself: the table picks the text up at the next Init or first getter.
    void UseAsset(const std::string& text) {
        test_files::Write(assets / PrefsSettings::kAssetFile, text);
        eng::DataPaths::SetAssetsDir(assets);
    }
};

TEST_F(PrefsSettingsTest, ShippedAssetGivesEveryKeyItsKindAndDefault) {
    struct Row {
        Key key;
        // The number is pinned as well as the name, so inserting or reordering keys in the enum
        // fails here even when every name still matches.
        int value;
        const char* name;
        Kind kind;
    };
    const Row rows[] = {
        {Key::Vibration, 0, "Vibration", Kind::Bool},
        {Key::Volume, 1, "Volume", Kind::Float},
        {Key::CurrentLevelID, 2, "CurrentLevelID", Kind::Int},
        {Key::ActualLevelID, 3, "ActualLevelID", Kind::Int},
        {Key::CarSkinID, 4, "CarSkinID", Kind::Int},
        {Key::EnvironmentSkinID, 5, "EnvironmentSkinID", Kind::Int},
        {Key::CoinsCountID, 6, "CoinsCountID", Kind::Int},
        {Key::KeysCountID, 7, "KeysCountID", Kind::Int},
        {Key::LastKeyPickedLevelID, 8, "LastKeyPickedLevelID", Kind::Int},
    };
    PrefsSettings::Init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.key), row.value);
        EXPECT_EQ(PrefsSettings::StoreKey(row.key), std::string("settings_") + row.name);
        EXPECT_EQ(PrefsSettings::KindOf(row.key), row.kind);
        // Only the Int rows share the default 0. Vibration and Volume are read after the loop with
        // their own getters, since GetInt on them would log an error and spoil the check for an
        // empty log.
        if (row.kind == Kind::Int) {
            EXPECT_EQ(PrefsSettings::GetInt(row.key), 0);
        }
    }
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 1.0f);
    EXPECT_TRUE(eng::Log::Lines().empty()) << "the shipped asset is complete and clean";
    EXPECT_FALSE(std::filesystem::exists(PreferenceStore::FilePath())) << "reading writes nothing";
}

TEST_F(PrefsSettingsTest, SettersWriteTheStoreAtOnceAndSurviveARestart) {
    // No Init comes first, so the setters themselves are the first access and must work on a table
    // nobody has loaded explicitly.
    PrefsSettings::SetBool(Key::Vibration, false);
    PrefsSettings::SetFloat(Key::Volume, 0.0f);
    PrefsSettings::SetInt(Key::CoinsCountID, 1234);
    PrefsSettings::SetInt(Key::CurrentLevelID, 17);
    // A Bool is kept as the text "False" while an Int is kept as a number, which is why the two
    // lines use different store getters.
    EXPECT_EQ(PreferenceStore::GetString("settings_Vibration"), "False");
    EXPECT_EQ(PreferenceStore::GetInt("settings_CoinsCountID"), 1234);

    // After this the values can only come from the store. False and 0.0 are the opposite of the
    // asset's true and 1.0, so a load that fell back to the defaults would be noticed.
    Restart();
    PrefsSettings::Init();
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.0f);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 1234);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CurrentLevelID), 17);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CarSkinID), 0);

    PrefsSettings::SetBool(Key::Vibration, true);
    EXPECT_EQ(PreferenceStore::GetString("settings_Vibration"), "True");
}

TEST_F(PrefsSettingsTest, GettersReturnTheValueInMemory) {
    PrefsSettings::Init();
    // Changes the store behind the table's back: it now holds 99 under the same key while the
    // table still holds 0.
    PreferenceStore::SetInt("settings_CoinsCountID", 99);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0) << "the store is read once, at start-up";
}

TEST_F(PrefsSettingsTest, WrongKindIsAnErrorWithTheKindsDefault) {
    // 40 and 0.5 differ from the defaults 0 and 1.0, so the checks at the end can tell an
    // untouched value from one that was reset.
    PrefsSettings::SetInt(Key::CoinsCountID, 40);
    PrefsSettings::SetFloat(Key::Volume, 0.5f);
    // Drops whatever was logged so far, so that the count below covers just the mismatched calls.
    eng::Log::Clear();

    // A mismatched getter does not convert. Coins hold 40 but read as a float give 0.0, and a
    // volume of 0.5 read as a bool gives false.
    EXPECT_EQ(PrefsSettings::GetFloat(Key::CoinsCountID), 0.0f);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Volume));
    EXPECT_EQ(PrefsSettings::GetString(Key::CurrentLevelID), "");
    EXPECT_EQ(PrefsSettings::GetLong(Key::CoinsCountID), 0);
    PrefsSettings::SetBool(Key::CoinsCountID, true);
    PrefsSettings::SetInt(Key::Volume, 3);
    PrefsSettings::SetDateTime(Key::Vibration, kNow);

    // Four getters and three setters make seven: each mismatched call logs the error once, with no
    // merging of repeats.
    EXPECT_EQ(std::count_if(eng::Log::Lines().begin(), eng::Log::Lines().end(),
                            [](const eng::LogLine& l) { return l.level == eng::LogLevel::Error && l.message == kIncorrect; }),
              7);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 40) << "a wrong-kind set changes nothing";
    EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.5f);
    EXPECT_EQ(PreferenceStore::GetInt("settings_CoinsCountID"), 40);
    // Vibration was never set with its proper kind, so an absent key proves that the refused
    // SetDateTime did not reach the store.
    EXPECT_FALSE(PreferenceStore::HasKey("settings_Vibration"));
}

TEST_F(PrefsSettingsTest, AssetDecidesKindsAndDefaults) {
    // The asset overrides the kind too: Volume turns from Float into Double and KeysCountID from
    // Int into Long. 5000000000 does not fit in 32 bits, so a narrowing anywhere on the way would
    // show. Dates are month first, so 01/02/2023 is the second of January.
    UseAsset(R"({
        "CoinsCountID": {"kind": "Int", "default": 50},
        "Volume": {"kind": "Double", "default": 0.25},
        "KeysCountID": {"kind": "Long", "default": 5000000000},
        "ActualLevelID": {"kind": "Text", "default": "start"},
        "LastKeyPickedLevelID": {"kind": "DateTime", "default": "01/02/2023 04:05:06"}
    })");
    PrefsSettings::Init();
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 50);
    EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 0.25);
    EXPECT_EQ(PrefsSettings::GetLong(Key::KeysCountID), 5000000000);
    EXPECT_EQ(PrefsSettings::GetString(Key::ActualLevelID), "start");
    // The parentheses keep the commas of the braced value from being taken as extra macro
    // arguments.
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastKeyPickedLevelID), (eng::DateTime{2023, 1, 2, 4, 5, 6}));

    // 0.1 has no exact binary form, so it reads back equal only if enough digits were stored.
    PrefsSettings::SetDouble(Key::Volume, 0.1);
    PrefsSettings::SetLong(Key::KeysCountID, -9000000000);
    PrefsSettings::SetString(Key::ActualLevelID, "two words");
    PrefsSettings::SetDateTime(Key::LastKeyPickedLevelID, kNow);
    EXPECT_EQ(PreferenceStore::GetString("settings_LastKeyPickedLevelID"), "12/18/2024 15:04:05");
    EXPECT_EQ(PreferenceStore::GetString("settings_KeysCountID"), "-9000000000");

    Restart();
    PrefsSettings::Init();
    EXPECT_EQ(PrefsSettings::GetDouble(Key::Volume), 0.1) << "doubles are stored as text that reads back exactly";
    EXPECT_EQ(PrefsSettings::GetLong(Key::KeysCountID), -9000000000);
    EXPECT_EQ(PrefsSettings::GetString(Key::ActualLevelID), "two words");
    EXPECT_EQ(PrefsSettings::GetDateTime(Key::LastKeyPickedLevelID), kNow);
    // Never set, so it was never stored: the 50 comes from the custom asset again, whose folder
    // stays chosen across Restart.
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 50);
}

TEST_F(PrefsSettingsTest, MissingOrBrokenAssetFallsBackToBuiltInDefaults) {
    // Besides the missing file, the list has an object cut off in the middle and a text that
    // parses but is an array instead of an object.
    for (const char* asset : {"", "{\"Volume\": ", "[1]"}) {
        SCOPED_TRACE(asset);
        // Drops the table loaded in the previous round; without it Init could not be shown to read
        // this round's asset.
        Restart();
        if (*asset)
            UseAsset(asset);
        else
            eng::DataPaths::SetAssetsDir(root / "nowhere");
        PrefsSettings::Init();
        EXPECT_TRUE(LoggedError(PrefsSettings::kAssetFile));
        EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
        EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 1.0f);
        EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0);
    }
}

TEST_F(PrefsSettingsTest, BadAssetEntriesKeepTheirBuiltInsAndTheRestApplies) {
    // One good entry stands among four bad ones: an unknown kind, a default of the wrong type, no
    // default at all, and a key the table does not know. Each bad entry is logged by its quoted
    // name and skipped alone, so CoinsCountID still becomes 7.
    UseAsset(R"({
        "CoinsCountID": {"kind": "Int", "default": 7},
        "Volume": {"kind": "Colour", "default": 1},
        "CarSkinID": {"kind": "Int", "default": "three"},
        "Vibration": {"kind": "Bool"},
        "Horn": {"kind": "Bool", "default": true}
    })");
    PrefsSettings::Init();
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 7);
    EXPECT_EQ(PrefsSettings::KindOf(Key::Volume), Kind::Float);
    EXPECT_EQ(PrefsSettings::GetFloat(Key::Volume), 1.0f);
    EXPECT_EQ(PrefsSettings::GetInt(Key::CarSkinID), 0);
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    for (const char* name : {"\"Volume\"", "\"CarSkinID\"", "\"Vibration\"", "\"Horn\""})
        EXPECT_TRUE(LoggedError(name)) << name;
}

TEST_F(PrefsSettingsTest, UnreadableStoredValueKeepsTheDefault) {
    // Stored before Init so that loading meets it. The default is true as well, so the value alone
    // proves nothing here; the logged error shows that lower-case "true" was refused.
    PreferenceStore::SetString("settings_Vibration", "true");
    // Text under an Int key is not converted: coins stay at 0 instead of becoming 12.
    PreferenceStore::SetString("settings_CoinsCountID", "12");
    PrefsSettings::Init();
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration)) << "only \"True\" and \"False\" are read";
    EXPECT_TRUE(LoggedError("settings_Vibration"));
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0);
}

TEST_F(PrefsSettingsTest, FreshWorldForgetsTheSettingsInMemory) {
    UseAsset(R"({"CoinsCountID": {"kind": "Int", "default": 5}})");
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 5) << "the first get installs the asset";
    // The 5 was already in memory. Without forgetting it here, the shipped asset chosen next would
    // never be read and the last check would still see 5.
    Restart();
    UseShippedAsset();
    EXPECT_EQ(PrefsSettings::GetInt(Key::CoinsCountID), 0);
}

} // namespace
