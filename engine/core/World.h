#pragma once
// A fresh game world: a new current scene with game time, log, random source and every
// class-level state reset. Tests make one per case; the app makes one per run.
#include <cstdint>

#include "engine/core/Scene.h"

namespace eng {

struct WorldOptions {
    uint32_t seed = 12345;
    bool clearLog = true;
};

class World {
public:
    explicit World(const WorldOptions& options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& GetScene() { return *scene_; }
    void Frame(float dt) { scene_->Frame(dt); }
    // Runs frames of dt until at least seconds of game time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    void Frames(int count, float dt = 1.0f / 60.0f);

private:
    Scene* scene_;
};

} // namespace eng
