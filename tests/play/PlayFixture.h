#pragma once
// The real game scene drawn through the real renderer in a hidden 540 x 960 window (off-screen
// through EGL when there is no display), in a fresh world and player folder per case. Pictures
// are kept as build/play/<name>.png. Without a GL context a case skips (fails under scripts/test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "backend/Backend.h"
#include "tests/support/GlTestWindow.h"
#include "content/GameScene.h"
#include "content/meshes/Meshes.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/io/DataPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Input.h"
#include "game/CameraController.h"
#include "simulation/MovableController.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempPlayerFolder.h"

namespace play_test {

using eng::Color;
using eng::FrameImage;
using eng::Vec3;

constexpr float kDt = 1.0f / 60.0f;

using pixels::Count;
using pixels::Luma;

// Whether a pixel shows `surface` under some light: the pixel is the colour scaled by one factor
// within `brightness`, each channel off that by at most `tolerance` (of 1).
inline testing::AssertionResult Shows(const FrameImage::Rgba& p, const Color& surface, float minBrightness,
                                      float maxBrightness, float tolerance = 0.06f) {
    const Vec3 seen(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f), colour(surface.r, surface.g, surface.b);
    const float k = glm::dot(seen, colour) / glm::dot(colour, colour);
    const Vec3 off = glm::abs(seen - colour * k);
    if (k >= minBrightness && k <= maxBrightness && off.x <= tolerance && off.y <= tolerance && off.z <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                       << ") is not (" << surface.r << ", " << surface.g << ", " << surface.b
                                       << ") lit by " << k;
}

class PlayFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GlTestWindow::Open(); }
    static void TearDownTestSuite() { GlTestWindow::Close(); }

    void SetUp() override {
        CURBSIDE_REQUIRE_GL();
        folder.emplace("play");
        dataDir = folder->Path();
        eng::DataPaths::SetAssetsDir(CURBSIDE_ASSETS_DIR);
        ASSERT_TRUE(GameScene::Build().empty());
    }
    void TearDown() override { folder.reset(); }

    void Advance(float seconds) { world.Advance(seconds, kDt); }

    // Boot: the opening zoom ends on the start screen.
    void ShowStartScreen() { Advance(2.5f); }
    // The first tap, on the lot, and the cars bouncing in.
    void StartPlaying() {
        ShowStartScreen();
        const eng::Vec2 centre(eng::Screen::width / 2.0f, eng::Screen::height / 2.0f);
        eng::Input::PushPointerDown(centre);
        world.Frame(kDt);
        eng::Input::PushPointerUp(centre);
        world.Frame(kDt);
        Advance(2);
    }

    // Renders the current frame, keeps it as build/play/<name>.png and reads it back.
    FrameImage Render(const std::string& name) {
        eng::Backend::Render(world.GetScene());
        eng::Backend::SaveScreenshot(std::string(CURBSIDE_BINARY_DIR) + "/play/" + name + ".png");
        return eng::Backend::ReadFrame();
    }

    // The pixel where a world point shows through the game camera.
    static FrameImage::Rgba At(const FrameImage& frame, const Vec3& world) {
        Vec3 s = CameraController::MainCamera->WorldToScreenPoint(world);
        return frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // The middle of a car's roof, the highest upward face of its model, in the world, and its
    // colour: the body paint, or the roof's own colour on two-tone models.
    struct RoofSpot {
        Vec3 position;
        Color color;
    };
    static RoofSpot Roof(const MovableController* car) {
        const eng::MeshRenderer* renderer = car->movableRenderer;
        const eng::Mesh& mesh = *renderer->mesh;
        const auto& painted = mesh.Indices(kCarPaintSubMesh);
        float top = -1e9f;
        for (size_t i = 0; i < mesh.Vertices().size(); ++i)
            if (mesh.Normals()[i].y > 0.9f) top = std::max(top, mesh.Vertices()[i].y);
        Vec3 sum(0);
        int n = 0;
        Color color;
        for (size_t i = 0; i < mesh.Vertices().size(); ++i)
            if (mesh.Vertices()[i].y > top - 1e-3f && mesh.Normals()[i].y > 0.9f) {
                sum += mesh.Vertices()[i];
                const bool paint = std::find(painted.begin(), painted.end(), static_cast<uint32_t>(i)) != painted.end();
                color = paint ? Times(mesh.Colors()[i], PaintOf(renderer)) : mesh.Colors()[i];
                ++n;
            }
        const eng::Mat4 toWorld = renderer->GetTransform()->LocalToWorldMatrix();
        return {Vec3(toWorld * eng::Vec4(sum / static_cast<float>(n), 1)), color};
    }
    // Whether the car's roof shows its colour in the frame.
    static testing::AssertionResult RoofShowsItsColour(const FrameImage& frame, const MovableController* car) {
        const RoofSpot roof = Roof(car);
        return Shows(At(frame, roof.position), roof.color, 0.75f, 1.35f);
    }
    // The paint of a car: its model's painted sub-mesh in the base colour of that sub-mesh's material.
    static Color Paint(const MovableController* car) {
        const eng::Mesh& mesh = *car->movableRenderer->mesh;
        return Times(mesh.Colors()[mesh.Indices(kCarPaintSubMesh).front()], PaintOf(car->movableRenderer));
    }
    static Color PaintOf(const eng::MeshRenderer* renderer) {
        return renderer->SharedMaterials().at(kCarPaintSubMesh)->GetColor("_BaseColor");
    }
    static Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    eng::World world;
    std::optional<TempPlayerFolder> folder;
    std::filesystem::path dataDir;

private:
};

} // namespace play_test
