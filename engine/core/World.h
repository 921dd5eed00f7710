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
    // One frame of the scene; nothing at all while paused.
    void Frame(float dt) {
        if (!paused_) scene_->Frame(dt);
    }
    // Runs frames of dt until at least seconds of game time have passed (the frames are run, and
    // change nothing, while paused).
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    void Frames(int count, float dt = 1.0f / 60.0f);
    // How many frames of dt Advance runs for that many seconds: the nearest count, at least one
    // for any time above zero.
    static int FramesFor(float seconds, float dt);

    // A paused world stands still: no input is delivered (it waits in eng::Input), nothing moves,
    // no routine, tween or timer of game time goes on. The local clock (eng::Clock) still runs, so
    // what counts in dates and times catches up when the world goes on.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

private:
    Scene* scene_;
    bool paused_ = false;
};

} // namespace eng
