/*
 * Sets up the outline in two halves: a renderer feature in the current scene's pipeline, which
 * draws with the named shader, and a volume whose profile carries the colour and scale. A current
 * scene must exist before the call.
 */
#include "content/SceneLook.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Volume.h"
#include "render/Outlint.h"
#include "render/OutlintVolume.h"

namespace {

const eng::Color kOutlineColor{0.12f, 0.13f, 0.2f, 0.85f};

void BuildOutline(eng::GameObject* parent, eng::Camera* camera) {
    auto feature = std::make_unique<Outlint>();
    feature->settings.shader = "Outlint";
    // The pipeline takes ownership here, so the settings are filled in beforehand; feature is null
    // afterwards.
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
    BuildOutline(parent, camera);
}
