// Every save file of the player folder from any bytes: the first byte picks the file, the rest
// is its content, read the way the game reads it at start. A record that loads must save again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/WindowMemory.h"
#include "decoration/RoomData.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/io/SaveBatch.h"
#include "foundation/save/JsonMgr.h"
#include "foundation/save/UserData.h"
#include "fuzz/FuzzSupport.h"
#include "rules/ChallengeData.h"
#include "store/StoreSaveData.h"

namespace {

void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A JSON record through JsonMgr, loaded and saved again.
template <class Record>
void LoadAndSave(const std::filesystem::path& folder, const char* name, const std::string& bytes) {
    Put(folder / (std::string(name) + ".json"), bytes);
    Record record = JsonMgr::Instance().LoadData<Record>(name, JsonType::Mapper);
    JsonMgr::Instance().SaveData(record, name, JsonType::Mapper);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::World world;
    static const bool ready = [] {
        eng::DataPaths::SetAssetsDir(fuzz::ScratchDir() / "no-assets");
        eng::DataPaths::SetPlayerDataDir(fuzz::ScratchDir());
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path folder = fuzz::ScratchDir();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    switch (data[0] % 6) {
    case 0: LoadAndSave<UserData>(folder, "UserData", bytes); break;
    case 1: {
        Put(folder / "StoreData.dat", bytes);
        StoreSaveData record = store_file::Load(folder / "StoreData.dat");
        store_file::Save(folder / "StoreData.dat", record);
        break;
    }
    case 2: {
        // A journal left by a commit, with a temporary file it may name.
        Put(folder / ".save-journal", bytes);
        Put(folder / ".UserData.json.tmp-abcdef", "{}");
        eng::RecoverSaveFolder(folder);
        break;
    }
    case 3: LoadAndSave<ChallengeData>(folder, "ChallengeData", bytes); break;
    case 4: LoadAndSave<RoomData>(folder, "RoomData", bytes); break;
    case 5: {
        Put(WindowMemory::File(), bytes);
        WindowMemory::Save(WindowMemory::Load(eng::WindowPlacement{}));
        break;
    }
    }
    eng::Log::Clear();
    return 0;
}
