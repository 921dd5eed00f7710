// The preference file from any bytes, read by the preference store and the typed settings, then
// changed and saved the way a win saves it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveBatch.h"
#include "foundation/save/PrefsSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::World world;
    static const bool ready = [] {
        eng::DataPaths::SetAssetsDir(fuzz::AssetsDir());
        eng::DataPaths::SetPlayerDataDir(fuzz::ScratchDir());
        return true;
    }();
    (void)ready;
    const std::filesystem::path folder = fuzz::ScratchDir();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(eng::PreferenceStore::FilePath(), std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
    eng::PreferenceStore::Reload();
    PrefsSettings::Init();
    {
        eng::SaveBatch win;
        PrefsSettings::SetInt(PrefsSettings::Key::CoinsCountID, PrefsSettings::GetInt(PrefsSettings::Key::CoinsCountID) / 2 + 10);
        PrefsSettings::SetInt(PrefsSettings::Key::CurrentLevelID, 1);
    }
    if (PrefsSettings::GetInt(PrefsSettings::Key::CoinsCountID) < 0) __builtin_trap(); // never negative from a file
    eng::Log::Clear();
    return 0;
}
