#pragma once
// The particles of playing particle systems, simulated here from each system's settings (rate,
// lifetime, speed, size, colour) and drawn as soft round quads facing the camera. Particles leave
// along the system's forward direction within a cone and fade out over their life.
#include "backend/GlApi.h"

#include <random>
#include <unordered_map>
#include <vector>

#include "backend/CameraView.h"
#include "backend/GlProgram.h"
#include "backend/RenderStats.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class ParticleSystem;
class Scene;

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    bool Init();
    // Moves every system on by the game time since the last call.
    void Simulate(Scene& scene);
    // Into the bound target, colour only.
    void Draw(const CameraView& view, RenderStats& stats);
    void Clear();

    static constexpr float kConeHalfAngle = 25; // degrees

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    struct Emitter {
        Handle<ParticleSystem> system;
        int layer = 0;
        std::vector<Particle> particles;
        float pending = 0; // particles owed to the emission rate
        bool seen = false;
    };
    void Emit(Emitter& emitter, const ParticleSystem& system, float dt);
    void Advance(Emitter& emitter, const ParticleSystem& system, float dt);
    static constexpr float kCatchUpStep = 1.0f / 30;

    std::unordered_map<const ParticleSystem*, Emitter> emitters_;
    float lastTime_ = -1;
    std::minstd_rand random_{20261223};
    GlProgram program_;
    GLuint vao_ = 0, quad_ = 0, instances_ = 0;
};

} // namespace eng
