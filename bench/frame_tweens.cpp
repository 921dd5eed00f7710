// One frame of a scene with 10,000 live tweens over 2,500 objects: world moves, local moves,
// scales and value setters with a spread of curves, all looping so that none ends.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_FrameWith10000Tweens(benchmark::State& state) {
    eng::World world;
    std::vector<float> values(2500, 0.0f);
    std::vector<eng::Transform*> boxes;
    for (int i = 0; i < 2500; ++i) boxes.push_back(&eng::GameObject::Create("box")->GetTransform());
    for (int i = 0; i < 10000; ++i) {
        // Four tweens in a row share a slot: i = 4 to 7 all give slot 1, one for each case below,
        // so a box carries a move, a local move and a scale at once, and the fourth tween drives
        // its value.
        int slot = i / 4;
        eng::Transform* t = boxes[static_cast<size_t>(slot)];
        // Durations run from 0.5 to 1.4 seconds, so the tweens do not all turn round in the same
        // frame.
        float duration = 0.5f + 0.1f * static_cast<float>(i % 10);
        eng::Tween tween;
        switch (i % 4) {
        case 0: tween = eng::Tweens::Move(t, {1, 2, 3}, duration); break;
        case 1: tween = eng::Tweens::LocalMove(t, {3, 2, 1}, duration); break;
        case 2: tween = eng::Tweens::Scale(t, 2, duration); break;
        default:
            tween = eng::Tweens::To([&values, slot] { return values[static_cast<size_t>(slot)]; },
                                    [&values, slot](float v) { values[static_cast<size_t>(slot)] = v; }, 1,
                                    duration, t->GetGameObject());
        }
        // The loop count of -1 keeps the number of live tweens the same in every timed frame.
        tween.SetEase(static_cast<eng::Ease>(i % eng::kEaseCount)).SetLoops(-1, eng::LoopType::Yoyo);
    }
    // Ten untimed frames take the tweens past their first updates before the measuring starts.
    world.Frames(10);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["tweens"] = eng::Tweens::ActiveCount();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FrameWith10000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace
