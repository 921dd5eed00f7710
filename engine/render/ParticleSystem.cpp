/*
 * Tracks whether an effect runs and how long its particles remain, using timers alone. Play, Stop
 * and Clear fan out through ForSystems to the Self versions, which set the shared playing flag and
 * timers; Update then advances the running time or counts down the linger. Enabling and disabling
 * also enter the system in the scene's RenderRegistry and take it out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace eng {
namespace {

template <class Fn>
void ForSystems(ParticleSystem& self, bool withChildren, Fn fn) {
    fn(self);
    if (!withChildren) return;
    // The search starts at the children, so fn does not run a second time on self.
    for (Transform* child : self.GetTransform()->Children())
        for (ParticleSystem* p : child->GetGameObject()->GetComponentsInChildren<ParticleSystem>()) fn(*p);
}

} // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
    ++playCount;
    // A system that is not live cannot play; the request still counts.
    if (playing_ || !IsActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
}

void ParticleSystem::StopSelf() {
    if (!playing_) return;
    // Particles born up to now live out their lifetime from the end of the emission.
    float emissionEnd = loop ? time_ : std::min(time_, duration);
    // With duration 5 and lifetime 5, a non-looping run stopped at 7 lingers 5 + 5 - 7 = 3
    // seconds.
    lingering_ = std::max(0.0f, emissionEnd + startLifetime - time_);
    playing_ = false;
}

void ParticleSystem::ClearSelf() {
    lingering_ = 0;
    // Past its duration a non-looping run only waits for its particles, so clearing them ends it.
    if (playing_ && !IsEmitting()) playing_ = false;
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime;
    if (playing_) {
        time_ += dt;
        if (!loop && time_ >= duration + startLifetime) playing_ = false;
    } else if (lingering_ > 0) {
        lingering_ = std::max(0.0f, lingering_ - dt);
    }
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Of(*this).Add(this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Of(*this).Remove(this);
    // The particles go with the object.
    playing_ = false;
    lingering_ = 0;
}

} // namespace eng
