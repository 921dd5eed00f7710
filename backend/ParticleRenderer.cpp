/*
 * Moves particles on the CPU and draws the living ones as a single instanced draw. Simulate keeps
 * one emitter per particle system, ages its particles through Advance and lets Emit add newborns.
 * Draw packs the particles on visible layers into eight floats each and streams them to the
 * instance buffer. Init must succeed before the first Draw, and Draw shows whatever state the last
 * Simulate left. Clear forgets both the particles and the clock.
 */
#include "backend/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "backend/Shaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

ParticleRenderer::~ParticleRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {quad_, instances_};
    glDeleteBuffers(2, buffers);
}

bool ParticleRenderer::Init() {
    if (!program_.Build("Particles", shaders::kParticleVertex, shaders::kParticleFragment)) return false;
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    // An instance is eight floats: attribute 1 takes position and size, attribute 2 colour and
    // alpha. The divisor of 1 steps them once per quad instead of once per corner, and Draw must
    // pack its data in the same order.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::Clear() {
    emitters_.clear();
    lastTime_ = -1;
}

void ParticleRenderer::Emit(Emitter& emitter, const ParticleSystem& system, float dt) {
    // The fraction left over carries to the next step: a rate of 10 over 0.25 s adds 2.5, so two
    // are born and 0.5 stays owed.
    emitter.pending += system.rateOverTime * dt;
    const Transform& t = *system.GetTransform();
    Vec3 forward = t.Forward(), right = t.Right(), up = t.Up();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float cosMax = std::cos(kConeHalfAngle * kDeg2Rad);
    while (emitter.pending >= 1) {
        emitter.pending -= 1;
        // At the limit the debt is still paid off, without a birth, so a full system does not
        // burst once room appears.
        if (static_cast<int>(emitter.particles.size()) >= system.maxParticles) continue;
        // Uniform over the cone's cap.
        float cosTheta = 1 - unit(random_) * (1 - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float phi = unit(random_) * 2 * kPi;
        Vec3 direction = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
        // Spread the births over the frame so that a burst does not leave as one clump.
        float head = unit(random_) * dt;
        Particle p{t.Position() + direction * system.startSpeed * head, direction * system.startSpeed, head,
                   std::max(system.startLifetime, 1e-3f), system.startSize, system.startColor};
        emitter.particles.push_back(p);
    }
}

void ParticleRenderer::Advance(Emitter& emitter, const ParticleSystem& system, float dt) {
    for (Particle& p : emitter.particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // The old are moved and removed before Emit runs, because newborns get their age and travel
    // within this step there.
    std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (system.IsEmitting()) Emit(emitter, system, dt);
}

void ParticleRenderer::Simulate(Scene& scene) {
    float now = Time::time;
    // The first call and a clock that went back both give a step of zero.
    float dt = lastTime_ < 0 || now < lastTime_ ? 0.0f : now - lastTime_;
    lastTime_ = now;

    for (auto& [key, emitter] : emitters_) emitter.seen = false;
    for (ParticleSystem* system : scene.System<RenderRegistry>().ParticleSystems()) {
        Emitter& emitter = emitters_[system];
        // The key is a bare address that a later system may reuse, so the handle decides whether
        // the entry belongs to this one.
        bool fresh = emitter.system.Get() != system;
        if (fresh) {
            emitter = Emitter{};
            emitter.system = system;
        }
        emitter.seen = true;
        emitter.layer = system->GetGameObject()->layer;
        if (!system->IsAlive()) {
            emitter.particles.clear();
            emitter.pending = 0;
            continue;
        }
        // A system first seen while it plays (the frames before were not drawn) catches up on the
        // particles of its last lifetime, so that it shows as it would have.
        float step = fresh && system->IsPlaying() ? std::min(system->PlaybackTime(), system->startLifetime) : dt;
        // Long steps are cut up so that particles are born and expire along the way: 0.05 s runs
        // as 1/30 and then 1/60.
        for (; step > 0; step -= kCatchUpStep) Advance(emitter, *system, std::min(step, kCatchUpStep));
    }
    std::erase_if(emitters_, [](const auto& entry) { return !entry.second.seen; });
}

void ParticleRenderer::Draw(const CameraView& view, RenderStats& stats) {
    std::vector<float> data;
    for (const auto& [key, emitter] : emitters_) {
        if (!view.camera->Sees(emitter.layer)) continue;
        for (const Particle& p : emitter.particles) {
            float t = p.age / p.lifetime;
            // Full strength for the first half of life, then a straight fade: at t = 0.75 the
            // factor is 0.5.
            float alpha = p.color.a * std::min(1.0f, 2 * (1 - t));
            const float v[8] = {p.position.x, p.position.y, p.position.z, p.size * (1 - 0.4f * t),
                                p.color.r,    p.color.g,    p.color.b,    alpha};
            data.insert(data.end(), v, v + 8);
        }
    }
    if (data.empty()) return;
    GLsizei count = static_cast<GLsizei>(data.size() / 8);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer solid things but write no depth, so they do not cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.SetMat4("uView", view.view);
    program_.SetMat4("uProjection", view.projection);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.particles += count;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace eng
