// The game configuration from any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "level/GameConfigurations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameConfigurationsLoadResult result = GameConfigurationsLoader::Parse("game_config.json", text);
    // The two sides are equal when a result has both configurations and errors, or neither; Parse
    // must give exactly one of them, so either case stops the run.
    if (result.configurations.has_value() == !result.errors.empty()) __builtin_trap();
    eng::Log::Clear();
    return 0;
}
