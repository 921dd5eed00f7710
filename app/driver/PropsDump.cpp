/*
 * Adds the `props` section, which reports the traffic light and the arrow sign of the current
 * environment. The callback starts from LevelController::Environment whenever a dump is made and
 * searches its children, so a change of environment needs no new registration. Helpers turn
 * missing parts, such as a camera, collider or animator, into null, empty or zero values instead
 * of failing.
 */
#include "app/driver/PropsDump.h"

#include "content/environments/PropContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/LevelController.h"
#include "simulation/ArrowSign.h"
#include "simulation/TrafficLight.h"

namespace {

// The middle of the prop's tap box on the screen.
DumpJson ScreenPoint(const eng::Component& prop) {
    const eng::Camera* camera = CameraController::MainCamera;
    const eng::BoxCollider* box = prop.GetGameObject()->GetComponent<eng::BoxCollider>();
    // The box centre is local to the prop, so it goes through the prop's transform to world space
    // and then through the camera. The depth is dropped, and the point may lie off the screen.
    if (!camera || !box) return nullptr;
    const eng::Vec3 p = camera->WorldToScreenPoint(prop.GetTransform()->TransformPoint(box->Center()));
    return DumpVec(eng::Vec2(p.x, p.y));
}

DumpJson Fired(const eng::Animator* animator) {
    return animator ? DumpJson(animator->FiredTriggers()) : DumpJson::array();
}

// Looks at the object's own active flag, not its parents', so a lamp can count as lit under an
// inactive parent. A missing lamp counts as unlit.
bool Shown(const eng::GameObject* o) { return o && o->ActiveSelf(); }

DumpJson TrafficLightSection(const TrafficLight& light) {
    // The motion part is optional: without it, or without its head, headYaw is 0.
    const TrafficLightMotion* motion = light.GetGameObject()->GetComponent<TrafficLightMotion>();
    return DumpJson{
        {"screen", ScreenPoint(light)},
        {"lastTimeTap", DumpNumber(light.lastTimeTap)},
        {"lastTimeSlightRotation", DumpNumber(light.lastTimeSlightRotation)},
        {"lastTimeLightFlicked", DumpNumber(light.lastTimeLightFlicked)},
        {"triggers", Fired(light.animator)},
        {"lampsLit", DumpJson::array({Shown(light.topColoredLight), Shown(light.middleColoredLight),
                                      Shown(light.bottomColoredLight)})},
        {"headYaw", motion && motion->head ? DumpNumber(motion->head->LocalEulerAngles().y) : 0.0}};
}

DumpJson ArrowSignSection(const ArrowSign& sign) {
    // The lights are a separate component on the sign's object; when absent, topLit is 0.
    const ArrowSignLights* lights = sign.GetGameObject()->GetComponent<ArrowSignLights>();
    return DumpJson{{"screen", ScreenPoint(sign)},
                    {"arrowState", sign.arrowState},
                    {"lastTime", DumpNumber(sign.lastTime)},
                    {"lastTimeBottomArrows", DumpNumber(sign.lastTimeBottomArrows)},
                    {"triggers", Fired(sign.animator)},
                    {"topLit", lights ? lights->TopLit() : 0}};
}

} // namespace

void AddPropsSections(StateDump& dump) {
    dump.Add("props", [] {
        // Both keys start as null, so they are present even when there is no environment or no
        // such prop.
        DumpJson props{{"trafficLight", nullptr}, {"arrowSign", nullptr}};
        if (!LevelController::Environment) return props;
        eng::GameObject* environment = LevelController::Environment->GetGameObject();
        // Reports the first match alone, even if the environment holds several.
        if (const auto lights = environment->GetComponentsInChildren<TrafficLight>(); !lights.empty())
            props["trafficLight"] = TrafficLightSection(*lights.front());
        if (const auto signs = environment->GetComponentsInChildren<ArrowSign>(); !signs.empty())
            props["arrowSign"] = ArrowSignSection(*signs.front());
        return props;
    });
}
