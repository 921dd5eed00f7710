// Every save file read through JsonMgr, damaged every way: defaults for that record, the bad
// copy kept byte for byte, a message naming the file, and a file that parses written back.
// A new save record gets a row in kSaves.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/save/UserDataManager.h"
#include "tests/foundation/save_Fixture.h"
#include "tests/support/FileDamage.h"

namespace {

struct SaveRecord {
    const char* file;
    const char* good;              // a record with progress in it
    std::function<bool()> loaded;  // loads the record in a new process; true when it kept the good progress
};

const SaveRecord kSaves[] = {
    {"UserData.json", R"({"magnetNum":2,"magnifierNum":1,"liveNum":3})",
     [] { return UserDataManager::GetInstance()->userData.magnetNum == 2; }},
};

using BadSaveTest = SaveTest;

TEST_F(BadSaveTest, EveryDamageGivesTheDefaultsAndKeepsTheBadCopy) {
    for (const SaveRecord& save : kSaves) {
        for (const FileDamage& damage : file_damage::All()) {
            SCOPED_TRACE(std::string(save.file) + ", " + damage.name);
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
            const std::filesystem::path file = data / save.file;
            const file_damage::DamagedFile damaged(damage, file, save.good);
            const std::string& bad = damaged.Bad();
            Restart();
            eng::Log::Clear();
            const bool keptProgress = save.loaded();
            if (damage.folder) {
                EXPECT_FALSE(keptProgress);
                EXPECT_TRUE(LoggedError("Progress is not being saved to " + file.string()));
                continue;
            }
            EXPECT_EQ(keptProgress, !damage.unreadable);
            if (damage.unreadable) {
                EXPECT_TRUE(LoggedError(save.file));
                EXPECT_EQ(test_files::Read(file.string() + ".bad"), bad) << "kept byte for byte";
            }
            EXPECT_FALSE(nlohmann::json::parse(test_files::Read(file), nullptr, false).is_discarded()) << "written back whole";
        }
    }
}

} // namespace
