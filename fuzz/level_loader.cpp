// The level catalogue from any bytes: the first byte picks which of the four documents the rest
// replaces; the other three are the shipped ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "level/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::World world;
    static const LevelSources shipped = {{"kinds.json", fuzz::Shipped("levels/kinds.json")},
                                         {"main.json", fuzz::Shipped("levels/main.json")},
                                         {"normal.json", fuzz::Shipped("levels/normal.json")},
                                         {"hard.json", fuzz::Shipped("levels/hard.json")}};
    if (size == 0) return 0;
    LevelSources sources = shipped;
    LevelSource* documents[] = {&sources.kinds, &sources.main, &sources.normal, &sources.hard};
    documents[data[0] % 4]->text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    LevelLoadResult result = LevelLoader::Parse(sources);
    if (result.database.has_value() == !result.errors.empty()) __builtin_trap(); // one or the other
    eng::Log::Clear();
    return 0;
}
