#include "content/SceneLook.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Volume.h"
#include "render/Outlint.h"
#include "render/OutlintVolume.h"

namespace {

// From the left and a little behind the camera: the shadows fall to the right of every car, where
// they show on the lot, and the sides the camera sees still catch some sun.
const eng::Vec3 kSunAngles{50, 70, 0};
const eng::Color kSunColor{1.0f, 0.96f, 0.88f, 1};
constexpr float kSunIntensity = 0.75f;
constexpr float kShadowStrength = 0.6f;

const eng::Color kOutlineColor{0.12f, 0.13f, 0.2f, 0.85f};

void BuildSun(eng::GameObject* parent) {
    eng::GameObject* sun = eng::GameObject::Create("Directional Light", parent);
    sun->GetTransform().SetEulerAngles(kSunAngles);
    auto* light = sun->AddComponent<eng::Light>();
    light->type = eng::LightType::Directional;
    light->color = kSunColor;
    light->intensity = kSunIntensity;
    light->shadows = eng::LightShadows::Soft;
    light->shadowStrength = kShadowStrength;
}

void BuildOutline(eng::GameObject* parent, eng::Camera* camera) {
    auto feature = std::make_unique<Outlint>();
    feature->settings.shader = "Outlint";
    eng::Scene::Current()->System<eng::RenderPipeline>().AddRendererFeature(std::move(feature));

    auto* volume = eng::GameObject::Create("Global Volume", parent)->AddComponent<eng::Volume>();
    volume->sharedProfile = std::make_shared<eng::VolumeProfile>();
    OutlintVolume* outline = volume->sharedProfile->Add<OutlintVolume>();
    outline->OutlintColor.Override(kOutlineColor);
    outline->Scale.Override(kOutlineScale);
    camera->postProcessing = true;
}

} // namespace

void BuildSceneLook(eng::GameObject* parent, eng::Camera* camera) {
    BuildSun(parent);
    BuildOutline(parent, camera);
}
