#pragma once
// The shipped game for the benches: its scene built from the real assets in a fresh world and a
// fresh player folder, a chosen main level in play, and the GL backend opened off-screen.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace bench {

// The biggest shipped lot: 15 x 15 with 44 cars.
inline constexpr int kBenchLevel = 99;
inline constexpr float kFrame = 1.0f / 60;

// Opens the hidden 540 x 960 window once per program. Empty when it is open, else the reason.
const std::string& OpenBackend();

class ShippedGame {
public:
    // A fresh player folder, the world and the scene; nothing run yet.
    explicit ShippedGame(int level = kBenchLevel);
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    bool Built() const { return built_; }
    eng::World& World() { return *world_; }
    // The opening zoom, the first tap on the lot and the cars bouncing in.
    void StartPlaying();

private:
    std::filesystem::path dataDir_;
    std::optional<eng::World> world_;
    bool built_ = false;
};

} // namespace bench
