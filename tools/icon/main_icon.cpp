// icon: renders the desktop icon of the game from its own models (a classic car parked on a patch
// of lot by the kerb, over the game's yellow) and writes it at 256, 128 and 64 pixels.
//   icon [--out DIR]        writes DIR/curbside-256.png, -128.png and -64.png (default packaging/icons)
// The smaller sizes are box-filtered from the largest, so the three read alike. The corners
// outside a rounded square are transparent. Needs a GL context: a display, or
// SDL_VIDEODRIVER=offscreen (set here when there is no display).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/Backend.h"
#include "content/meshes/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr int kLargest = 256;

eng::MeshRenderer* AddModel(const char* name, std::shared_ptr<eng::Mesh> mesh, const eng::Vec3& position, float yaw) {
    eng::GameObject* object = eng::GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles({0, yaw, 0});
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    auto material = std::make_shared<eng::Material>("Lit", name);
    material->SetColor("_BaseColor", {1, 1, 1, 1});
    renderer->SetSharedMaterials({material, material});
    return renderer;
}

void BuildIconScene() {
    AddModel("Lot", MakeLotGroundMesh(4, 4, "City"), {0, 0, 0}, 0);
    for (int i = 0; i < 4; ++i) AddModel("Curb", MakeCurbMesh("City"), {-1.5f + i, 0, 2.1f}, 0);
    AddModel("Car", MakeCarMesh("Car1x2", MakeCarPalette("Classic", "Car1x2", 1)), {0, 0, 0}, 35);

    eng::GameObject* sun = eng::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->shadows = eng::LightShadows::Soft;
    light->shadowStrength = 0.6f;

    eng::GameObject* eye = eng::GameObject::Create("Icon Camera");
    eye->GetTransform().SetPosition({2.5f, 2.9f, -2.5f});
    eye->GetTransform().SetEulerAngles({38, -45, 0});
    auto* camera = eye->AddComponent<eng::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = {0.98f, 0.80f, 0.22f, 1};
}

// Alpha of a rounded square with corner radius 18% of the side, antialiased over one pixel.
uint8_t RoundedSquareAlpha(int x, int y, int size) {
    const float radius = 0.18f * size;
    const float cx = std::clamp(x + 0.5f, radius, size - radius);
    const float cy = std::clamp(y + 0.5f, radius, size - radius);
    const float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
    return static_cast<uint8_t>(std::clamp(0.5f - outside, 0.0f, 1.0f) * 255);
}

eng::FrameImage Downsample(const eng::FrameImage& image, int size) {
    eng::FrameImage out;
    out.width = out.height = size;
    out.rgba.assign(size_t(size) * size * 4, 0);
    const int step = image.width / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < step; ++dy)
                    for (int dx = 0; dx < step; ++dx)
                        sum += image.rgba[(size_t(y * step + dy) * image.width + x * step + dx) * 4 + c];
                out.rgba[(size_t(y) * size + x) * 4 + c] = static_cast<uint8_t>(sum / (step * step));
            }
    return out;
}

void ApplyMask(eng::FrameImage& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.rgba[(size_t(y) * image.width + x) * 4 + 3] = RoundedSquareAlpha(x, y, image.width);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the desktop icon of Curbside from the game's models"};
    std::string out = "packaging/icons";
    app.add_option("--out", out, "folder for curbside-256.png, curbside-128.png and curbside-64.png");
    CLI11_PARSE(app, argc, argv);

    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::World world;
    eng::BackendOptions options;
    options.width = options.height = kLargest;
    options.hidden = true;
    if (!eng::Backend::Open(options)) {
        std::fprintf(stderr, "icon: no GL context to render with (see the log above)\n");
        return 1;
    }
    BuildIconScene();
    world.Frame(1.0f / 60);
    eng::Backend::PumpEvents();
    eng::Backend::Render(world.GetScene());
    eng::FrameImage frame = eng::Backend::ReadFrame();
    eng::Backend::Close();
    if (frame.width < kLargest || frame.height < kLargest) {
        std::fprintf(stderr, "icon: the frame is %dx%d, not %dx%d\n", frame.width, frame.height, kLargest, kLargest);
        return 1;
    }
    if (frame.width != kLargest || frame.height != kLargest) {
        // A high-density display gives a larger drawable: bring it to the largest icon size.
        frame = Downsample(frame, kLargest);
    }

    std::filesystem::create_directories(out);
    for (int size : {256, 128, 64}) {
        eng::FrameImage icon = size == kLargest ? frame : Downsample(frame, size);
        ApplyMask(icon);
        const std::string path = out + "/curbside-" + std::to_string(size) + ".png";
        if (!eng::WritePng(path, icon)) return 1;
        std::printf("icon: wrote %s\n", path.c_str());
    }
    return 0;
}
