#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace eng {

World::World(const WorldOptions& options) {
    StaticState::ResetAll();
    Time::Reset();
    Screen::Reset();
    if (options.clearLog) Log::Clear();
    Random::Seed(options.seed);
    scene_ = new Scene();
}

World::~World() {
    delete scene_;
    StaticState::ResetAll();
}

int World::FramesFor(float seconds, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    return frames < 1 && seconds > 0 ? 1 : frames;
}

void World::Advance(float seconds, float dt) { Frames(FramesFor(seconds, dt), dt); }

void World::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

} // namespace eng
