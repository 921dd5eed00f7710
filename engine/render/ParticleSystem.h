#pragma once
// A particle effect as the game sees it: its settings and whether it plays. Playing starts an
// emission of `duration` seconds (repeated while `loop`); particles live `startLifetime` seconds,
// so a stopped or finished effect stays visible that long unless it is cleared. The particles
// themselves are left to the renderer, which reads these settings.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float rateOverTime = 10; // particles per second while emitting
    int maxParticles = 1000;
    bool playOnAwake = false; // plays every time the component becomes live

    // How many times Play reached this system (itself or through a parent); a record to read.
    int playCount = 0;

    // withChildren: the same for the live particle systems of the objects below.
    // Play on a system that already plays lets it go on; on one that is not live it is only counted.
    void Play(bool withChildren = true);
    // Ends the emission; particles already out live on.
    void Stop(bool withChildren = true);
    // Removes the particles that are out; an emitting system goes on emitting.
    void Clear(bool withChildren = true);

    // From Play until Stop, or until a non-looping run has emitted and its last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && (loop || time_ < duration); }
    // Playing, or particles of an ended emission still out.
    bool IsAlive() const { return playing_ || lingering_ > 0; }
    // Seconds since Play.
    float PlaybackTime() const { return time_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void StopSelf();
    void ClearSelf();

    bool playing_ = false;
    float time_ = 0;
    float lingering_ = 0; // seconds the particles of a stopped emission still live
};

} // namespace eng
