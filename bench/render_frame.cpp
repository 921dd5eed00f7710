// One rendered frame at 540 x 960 of a 15 x 15 lot with 60 car boxes sharing one material (a
// colour each through property blocks) under a shadowing sun: with and without the full-screen
// outline pass. Includes waiting for the GPU (on llvmpipe the "GPU" is more CPU threads).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/Backend.h"
#include "content/meshes/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Volume.h"
#include "render/Outlint.h"
#include "render/OutlintVolume.h"

namespace {

using namespace eng;

// The reason when no GL context can be made, empty when the backend is open.
const std::string& OpenBackend() {
    // The static is filled on the first call only, so a failed opening is remembered and not tried
    // again.
    static const std::string failure = [] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        BackendOptions options;
        options.hidden = true;
        if (Backend::Open(options)) return std::string();
        return "no GL context: " + (Log::Lines().empty() ? std::string("unknown") : Log::Lines().back().message);
    }();
    return failure;
}

// Returns the renderer so that the caller can still give it a property block of its own.
MeshRenderer* AddRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vec3& position) {
    auto* r = GameObject::Create("Renderer")->AddComponent<MeshRenderer>();
    r->GetTransform()->SetPosition(position);
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
}

// Fills the current scene, so a World must exist before the call.
void BuildLot(bool outline) {
    MeshBuilder ground;
    ground.Facing({Vec3(0, 0, 0), Vec3(15, 0, 0), Vec3(15, 0, 15), Vec3(0, 0, 15)}, Vec3(0, 1, 0), Color{1, 1, 1, 1});
    auto lotMaterial = std::make_shared<Material>("ParkingPattern", "Lot");
    lotMaterial->SetColor("_BaseColor", Color{0.36f, 0.37f, 0.40f, 1});
    lotMaterial->SetVector("_Tiling", Vec4(1, 1, 0, 0));
    lotMaterial->SetFloat("_BlendCoef", 0);
    AddRenderer(ground.Build("Lot"), lotMaterial, Vec3(0));

    MeshBuilder box;
    box.Box(Vec3(-0.4f, 0, -0.4f), Vec3(0.4f, 0.7f, 0.4f), Color{1, 1, 1, 1});
    std::shared_ptr<Mesh> carMesh = box.Build("Car");
    auto carMaterial = std::make_shared<Material>("Lit", "Car");
    const Color colors[] = {{0.85f, 0.12f, 0.1f, 1}, {0.1f, 0.2f, 0.85f, 1}, {0.9f, 0.8f, 0.1f, 1}, {0.1f, 0.7f, 0.2f, 1}};
    for (int i = 0; i < 60; ++i) {
        // Spreads the cars over the 225 cells of the lot: car 1 gets cell 3, and car 59 gets cell
        // 221, which is column 11 of row 14. The added half puts each box in the middle of its
        // cell.
        int cell = i * 225 / 60;
        MeshRenderer* car = AddRenderer(carMesh, carMaterial, Vec3(cell % 15 + 0.5f, 0, cell / 15 + 0.5f));
        MaterialPropertyBlock block;
        // The colour goes into the block because the material is shared: setting it on
        // `carMaterial` would recolour all 60 cars.
        block.SetColor("_BaseColor", colors[i % 4]);
        car->SetPropertyBlock(block);
    }

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::Soft;

    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->GetTransform().SetPosition({7.5f, 24, -6});
    eye->GetTransform().SetEulerAngles({64, 0, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->postProcessing = outline;
    // The plain variant ends here, with post-processing off and neither the outline feature nor
    // its volume in the scene.
    if (!outline) return;

    auto feature = std::make_unique<Outlint>();
    // Set before the feature is handed over, as the pointer is empty after the move below.
    feature->settings.shader = "Outlint";
    Scene::Current()->System<RenderPipeline>().AddRendererFeature(std::move(feature));
    auto* volume = GameObject::Create("Global Volume")->AddComponent<Volume>();
    volume->sharedProfile = std::make_shared<VolumeProfile>();
    volume->sharedProfile->Add<OutlintVolume>()->OutlintColor.Override(Color{0.1f, 0.1f, 0.1f, 1});
}

void BM_RenderFrame(benchmark::State& state, bool outline) {
    // Leaves before any World is made and reports the reason, so a machine without a GL context
    // gets a skipped bench and not a crash.
    if (!OpenBackend().empty()) {
        state.SkipWithError(OpenBackend().c_str());
        return;
    }
    World world;
    Backend::PumpEvents();
    BuildLot(outline);
    // The world is stepped once and then left alone: the timed loop draws the same unmoving scene
    // again and again, and no simulation time gets into the result.
    world.Frame(1.0f / 60);
    for (auto _ : state) {
        Backend::Render(world.GetScene());
        // Waits for the drawing to be done; without it the loop would time little more than
        // handing over the commands.
        Backend::Finish();
    }
    // Read once after the loop, so these describe a single frame and do not grow with the number
    // of iterations.
    state.counters["drawCalls"] = Backend::Stats().drawCalls;
    state.counters["blits"] = Backend::Stats().blits;
}
BENCHMARK_CAPTURE(BM_RenderFrame, sixty_cars, false)->Unit(benchmark::kMillisecond);
// The flag is passed on to BuildLot, so the two benches differ only in the outline and the
// post-processing it needs; the gap between their times is the cost of that pass.
BENCHMARK_CAPTURE(BM_RenderFrame, sixty_cars_outlined, true)->Unit(benchmark::kMillisecond);

} // namespace
