#pragma once
// The tappable props of every environment, a traffic light and an arrow sign, with what plays
// their animator triggers on the models: the light's head turns (a slight wobble, or a whole turn
// on a tap); the sign's chevrons light up (the top row one more with each tap step, the middle or
// the bottom row running on its own now and then).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class GameObject;
class Material;
class Transform;
} // namespace eng

// Stands the props in a scenery block: at the position, turned by the yaw (their faces look
// along the turned +z).
eng::GameObject* AddTrafficLight(eng::GameObject* parent, const eng::Vec3& position, float yaw,
                                 const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow);
eng::GameObject* AddArrowSign(eng::GameObject* parent, const eng::Vec3& position, float yaw,
                              const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow);

class TrafficLightMotion : public eng::Component {
public:
    static constexpr float kTurnDuration = 1.2f;
    static constexpr float kWobbleDegrees = 7;
    static constexpr float kWobbleDuration = 0.25f; // each swing

    eng::Animator* animator = nullptr;
    eng::Transform* head = nullptr;

    void Update() override;
};

class ArrowSignLights : public eng::Component {
public:
    static constexpr int kTopArrows = 4;
    static constexpr int kRowArrows = 3;
    static constexpr float kTopHold = 0.8f;   // the whole row stays lit after the fourth step
    static constexpr float kRunStep = 0.15f;  // one arrow after another when a row runs
    static constexpr float kRunHold = 0.3f;

    struct Arrow {
        eng::GameObject* lit = nullptr;
        eng::GameObject* dark = nullptr;
    };
    eng::Animator* animator = nullptr;
    Arrow top[kTopArrows];
    Arrow middle[kRowArrows];
    Arrow bottom[kRowArrows];

    void Update() override;
    // How many of the top row are lit now.
    int TopLit() const;

private:
    void Run(Arrow (&row)[kRowArrows]);
};
