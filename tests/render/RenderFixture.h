#pragma once
// A small lot to render under a real GL context: a 6 x 6 parking lot, two boxes standing in for
// cars (one shared lit material, a colour each through property blocks), a sun with soft
// shadows and a perspective camera looking down at the lot. Without a GL context a case skips
// (fails under scripts/test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "backend/Backend.h"
#include "tests/support/GlTestWindow.h"
#include "tests/support/Pixels.h"
#include "content/meshes/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace render_test {

using eng::Color;
using eng::FrameImage;
using eng::Vec3;

inline const Color kRed{0.85f, 0.12f, 0.10f, 1};
inline const Color kBlue{0.10f, 0.20f, 0.85f, 1};
inline const Color kLot{0.36f, 0.37f, 0.40f, 1};
inline const Color kSky{0.55f, 0.75f, 0.95f, 1};

inline std::shared_ptr<eng::Mesh> BoxMesh(const Vec3& min, const Vec3& max) {
    MeshBuilder builder;
    builder.Box(min, max, Color{1, 1, 1, 1});
    return builder.Build("Box");
}

inline std::shared_ptr<eng::Mesh> LotMesh(float width, float depth) {
    MeshBuilder builder;
    builder.Facing({Vec3(0, 0, 0), Vec3(width, 0, 0), Vec3(width, 0, depth), Vec3(0, 0, depth)}, Vec3(0, 1, 0),
                   Color{1, 1, 1, 1});
    return builder.Build("Lot");
}

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GlTestWindow::Open(); }
    static void TearDownTestSuite() { GlTestWindow::Close(); }

    void SetUp() override {
        CURBSIDE_REQUIRE_GL();
    }

    // The lot, its two cars, the sun and (unless there is one) the camera.
    void BuildLot(float width = 6, float depth = 6) {
        lotMaterial = std::make_shared<eng::Material>("ParkingPattern", "Lot");
        lotMaterial->SetColor("_BaseColor", kLot);
        lotMaterial->SetVector("_Tiling", eng::Vec4(1, 1, 0, 0));
        lotMaterial->SetFloat("_BlendCoef", 1);
        lot = AddRenderer("Lot", LotMesh(width, depth), lotMaterial, Vec3(0));

        carMaterial = std::make_shared<eng::Material>("Lit", "Car");
        carMaterial->SetColor("_BaseColor", Color{1, 1, 1, 1});
        carMesh = BoxMesh(Vec3(-0.45f, 0, -0.9f), Vec3(0.45f, 0.8f, 0.9f));
        red = AddCar("RedCar", Vec3(1.5f, 0, 2), kRed);
        blue = AddCar("BlueCar", Vec3(4.5f, 0, 4), kBlue);

        eng::GameObject* sun = eng::GameObject::Create("Sun");
        sun->GetTransform().SetEulerAngles({55, -35, 0});
        light = sun->AddComponent<eng::Light>();
        light->shadows = eng::LightShadows::Soft;
        light->shadowStrength = 0.8f;
        if (!camera) BuildCamera();
    }

    // The camera looking down at the lot, over the sky.
    void BuildCamera() {
        eng::GameObject* eye = eng::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->GetTransform().SetPosition({3, 9, -2.5f});
        eye->GetTransform().SetEulerAngles({60, 0, 0});
        camera = eye->AddComponent<eng::Camera>();
        camera->backgroundColor = kSky;
    }

    eng::MeshRenderer* AddRenderer(const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                                   std::shared_ptr<eng::Material> material, const Vec3& position) {
        eng::GameObject* o = eng::GameObject::Create(name);
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    eng::MeshRenderer* AddCar(const std::string& name, const Vec3& position, const Color& color) {
        eng::MeshRenderer* r = AddRenderer(name, carMesh, carMaterial, position);
        r->GetGameObject()->layer = 8;
        SetBlock(r, [&](eng::MaterialPropertyBlock& b) { b.SetColor("_BaseColor", color); });
        return r;
    }

    static void SetBlock(eng::MeshRenderer* r, const std::function<void(eng::MaterialPropertyBlock&)>& change) {
        eng::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        change(block);
        r->SetPropertyBlock(block);
    }

    // Runs a frame, renders it, keeps it as build/render/<name>.png and reads it back.
    FrameImage Render(const std::string& name = "") {
        world.Frame(1.0f / 60);
        eng::Backend::Render(world.GetScene());
        eng::Backend::Present();
        if (!name.empty()) eng::Backend::SaveScreenshot(std::string(CURBSIDE_BINARY_DIR) + "/render/" + name + ".png");
        return eng::Backend::ReadFrame();
    }

    // The middle of a car's roof.
    static Vec3 CarTop(const eng::MeshRenderer* car) { return car->GetTransform()->Position() + Vec3(0, 0.8f, 0); }

    // The pixel where a world point shows.
    FrameImage::Rgba At(const FrameImage& frame, const Vec3& world) const {
        Vec3 s = camera->WorldToScreenPoint(world);
        return frame.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    eng::World world;
    std::shared_ptr<eng::Material> lotMaterial, carMaterial;
    std::shared_ptr<eng::Mesh> carMesh;
    eng::MeshRenderer *lot = nullptr, *red = nullptr, *blue = nullptr;
    eng::Light* light = nullptr;
    eng::Camera* camera = nullptr;

private:
};

using pixels::Count;
using pixels::Luma;

inline bool Close(const FrameImage::Rgba& p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

} // namespace render_test
