// The lot drawn through the real renderer: colours, shadows, property blocks, outlines, batching,
// cameras and particles, checked on the pixels of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Volume.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/Outlint.h"
#include "render/OutlintVolume.h"
#include "tests/render/RenderFixture.h"

using namespace eng;
using namespace render_test;

namespace {

class SceneRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        BuildLot();
    }
};

TEST_F(SceneRender, LotCarsAndSkyShowTheirColours) {
    FrameImage frame = Render("lot");
    ASSERT_FALSE(frame.Empty());
    EXPECT_EQ(frame.width, Screen::width);

    FrameImage::Rgba r = At(frame, CarTop(red));
    EXPECT_GT(r.r, 150);
    EXPECT_LT(r.g, 70);
    EXPECT_LT(r.b, 70);
    FrameImage::Rgba b = At(frame, CarTop(blue));
    EXPECT_GT(b.b, 150);
    EXPECT_LT(b.r, 70);
    EXPECT_LT(b.g, 90);

    FrameImage::Rgba ground = At(frame, Vec3(0.6f, 0, 5.4f));
    EXPECT_NEAR(ground.r, ground.g, 8) << "the lot is grey";
    EXPECT_NEAR(ground.g, ground.b, 20) << "a touch of blue from the sky's ambient light";
    EXPECT_GT(Luma(ground), 60);
    EXPECT_LT(Luma(ground), 200);

    FrameImage::Rgba sky = frame.Pixel(frame.width / 2, frame.height - 2);
    EXPECT_TRUE(Close(sky, 140, 191, 242, 2)) << int(sky.r) << " " << int(sky.g) << " " << int(sky.b);
}

TEST_F(SceneRender, CarsThrowShadowsAwayFromTheSun) {
    FrameImage frame = Render();
    // Where the sun's ray past the top of the car's shaded side meets the ground; the sunny side
    // faces the light.
    Vec3 direction = light->Direction();
    ASSERT_LT(direction.x, 0) << "the sun shines from +x";
    Vec3 edge = CarTop(red) + Vec3(-0.45f, 0, 0);
    Vec3 shade = edge + direction * (edge.y / -direction.y);
    Vec3 sunny = red->GetTransform()->Position() + Vec3(0.8f, 0, 0);
    EXPECT_LT(Luma(At(frame, shade)), 0.75f * Luma(At(frame, sunny)));
}

// The shadow map takes a mesh's shadow caster in its place: a caster that keeps to the ground
// leaves the car's shadow out, an empty one throws none, and the car itself is drawn as ever.
TEST_F(SceneRender, AMeshsShadowCasterThrowsItsShadow) {
    Vec3 direction = light->Direction();
    Vec3 edge = CarTop(red) + Vec3(-0.45f, 0, 0);
    Vec3 shade = edge + direction * (edge.y / -direction.y);
    Vec3 sunny = red->GetTransform()->Position() + Vec3(0.8f, 0, 0);
    const float carLuma = Luma(At(Render(), CarTop(red)));

    auto low = BoxMesh(Vec3(-0.45f, 0, -0.9f), Vec3(0.45f, 0.8f, 0.9f));
    low->shadowCaster = BoxMesh(Vec3(-0.45f, 0, -0.9f), Vec3(0.45f, 0.05f, 0.9f));
    auto none = BoxMesh(Vec3(-0.45f, 0, -0.9f), Vec3(0.45f, 0.8f, 0.9f));
    none->shadowCaster = std::make_shared<Mesh>("nothing");
    for (const auto& mesh : {low, none}) {
        SCOPED_TRACE(mesh->shadowCaster->name);
        red->mesh = mesh;
        FrameImage frame = Render();
        EXPECT_GT(Luma(At(frame, shade)), 0.9f * Luma(At(frame, sunny)));
        EXPECT_NEAR(Luma(At(frame, CarTop(red))), carLuma, 2);
    }
}

// While nothing that throws a shadow moves, the shadow map of the frame before is kept; a car
// that moves, goes or comes back has it drawn again, its shadow following it.
TEST_F(SceneRender, TheShadowMapIsKeptWhileNothingMovesAndDrawnAgainWhenACarMoves) {
    const Vec3 direction = light->Direction();
    const Vec3 edge = CarTop(red) + Vec3(-0.45f, 0, 0);
    const Vec3 shade = edge + direction * (edge.y / -direction.y);
    const Vec3 step(0, 0, 2.5f), next = shade + step;
    FrameImage first = Render();
    const float shaded = Luma(At(first, shade)), sunny = Luma(At(first, next));
    ASSERT_LT(shaded, sunny - 20);
    FrameImage again = Render();
    EXPECT_EQ(Backend::Stats().shadowMapsKept, 1);
    EXPECT_EQ(Backend::Stats().shadowVertices, 0);
    EXPECT_EQ(Luma(At(again, shade)), shaded);

    red->GetTransform()->SetPosition(red->GetTransform()->Position() + step);
    FrameImage moved = Render();
    EXPECT_EQ(Backend::Stats().shadowMapsKept, 0);
    EXPECT_GT(Backend::Stats().shadowVertices, 0);
    EXPECT_GT(Luma(At(moved, shade)), shaded + 20) << "the old shadow is gone";
    const float followed = Luma(At(moved, next));
    EXPECT_LT(followed, sunny - 20) << "the shadow follows the car";

    red->GetGameObject()->SetActive(false);
    EXPECT_NEAR(Luma(At(Render(), next)), sunny, 3) << "a car that went throws no shadow";
    EXPECT_EQ(Backend::Stats().shadowMapsKept, 0);
    red->GetGameObject()->SetActive(true);
    EXPECT_EQ(Luma(At(Render(), next)), followed) << "and one that came back throws it again";
    EXPECT_EQ(Backend::Stats().shadowMapsKept, 0);
}

// While one car drives past still ones, only it is drawn into the shadow map, over the kept
// depths of the others: the frame is the one a renderer drawing the whole map makes.
TEST_F(SceneRender, AMovingCarIsDrawnOverTheKeptShadowsOfTheStillOnes) {
    Render();
    Render();
    red->GetTransform()->SetPosition(red->GetTransform()->Position() + Vec3(0, 0, 0.5f));
    Render();
    EXPECT_EQ(Backend::Stats().stillShadowsKept, 0) << "the still casters' map is drawn first";
    red->GetTransform()->SetPosition(red->GetTransform()->Position() + Vec3(0, 0, 0.5f));
    const FrameImage moving = Render("moving-shadow");
    EXPECT_EQ(Backend::Stats().stillShadowsKept, 1);
    EXPECT_EQ(Backend::Stats().shadowMapsKept, 0);
    const eng::Mesh& caster = carMesh->shadowCaster ? *carMesh->shadowCaster : *carMesh;
    EXPECT_EQ(Backend::Stats().shadowVertices, static_cast<int>(caster.Indices().size())) << "the moving car alone";

    GlTestWindow::Close();
    GlTestWindow::Open();
    const FrameImage whole = Render("moving-shadow-whole");
    EXPECT_EQ(Backend::Stats().stillShadowsKept, 0);
    EXPECT_EQ(moving.rgba, whole.rgba);
}

// A car that drives is drawn again over the images of before, with everything that stands where
// it and its shadow were and are: the frames are those drawn whole by a fresh renderer, also
// where its shadow falls on the other car and where the other car's shadow falls on it.
TEST_F(SceneRender, AMovingCarIsDrawnAgainInPartOverTheImagesOfBefore) {
    AddRenderer("Post", BoxMesh(Vec3(-0.1f, 0, -0.1f), Vec3(0.1f, 0.3f, 0.1f)), carMaterial, Vec3(5.6f, 0, 0.4f));
    const Vec3 start = red->GetTransform()->Position();
    Render();
    for (const Vec3& place : {Vec3(2.6f, 0, 3.2f), Vec3(3.4f, 0, 4.3f), Vec3(3.1f, 0, 5.0f)}) {
        SCOPED_TRACE(place.x);
        red->GetTransform()->SetPosition(start);
        Render();
        red->GetTransform()->SetPosition(place);
        const FrameImage part = Render();
        EXPECT_EQ(Backend::Stats().opaquesInPart, 1);
        const int partVertices = Backend::Stats().vertices;
        GlTestWindow::Close();
        GlTestWindow::Open();
        const FrameImage whole = Render();
        EXPECT_EQ(Backend::Stats().opaquesInPart, 0);
        EXPECT_LT(partVertices, Backend::Stats().vertices) << "the post far from the car is not drawn again";
        EXPECT_EQ(part.rgba, whole.rgba);
    }
}

// Each drawing of the opaque images keeps them; they are put back, the same to the pixel, until
// anything they are drawn from changes: a car's place, its property block, the light.
TEST_F(SceneRender, TheOpaqueImagesArePutBackWhileNothingChangesAndDrawnAgainWhenSomethingDoes) {
    auto paint = [](uint8_t level) {
        Sprite sprite;
        sprite.size = {2, 2};
        sprite.pixels.assign(16, level);
        return sprite;
    };
    Resources::RegisterSprite("Tests/Paint", paint(255));
    SetBlock(blue, [](MaterialPropertyBlock& b) { b.SetTexture("_BaseMap", "Tests/Paint"); });
    FrameImage first = Render();
    EXPECT_EQ(Backend::Stats().opaquesKept, 0);
    FrameImage kept = Render();
    EXPECT_EQ(Backend::Stats().opaquesKept, 1);
    EXPECT_EQ(Backend::Stats().vertices, 0);
    ASSERT_EQ(kept.rgba, first.rgba);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a car moves", [&] { red->GetTransform()->SetPosition(red->GetTransform()->Position() + Vec3(0, 0, 1)); }},
        {"a car turns grey", [&] { SetBlock(red, [](MaterialPropertyBlock& b) { b.SetFloat("_GrayscaleIntensity", 1); }); }},
        {"the sun weakens", [&] { light->intensity *= 0.5f; }},
        {"a car's texture is painted anew", [&] { Resources::RegisterSprite("Tests/Paint", paint(90)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const FrameImage before = Render();
        change.apply();
        const FrameImage after = Render();
        EXPECT_EQ(Backend::Stats().opaquesKept, 0);
        EXPECT_GT(Backend::Stats().vertices, 0);
        EXPECT_NE(after.rgba, before.rgba);
        Render();
        EXPECT_EQ(Render().rgba, after.rgba);
        EXPECT_EQ(Backend::Stats().opaquesKept, 1);
    }
}

// Per-car looks through property blocks on the one shared material.
TEST_F(SceneRender, PropertyBlocksGreyAndBrightenOneCarOnly) {
    FrameImage plain = Render();
    SetBlock(red, [](MaterialPropertyBlock& b) { b.SetFloat("_GrayscaleIntensity", 1); });
    SetBlock(blue, [](MaterialPropertyBlock& b) { b.SetColor("_Albedo", Color{0.3f, 0.3f, 0.3f, 0}); });
    FrameImage changed = Render("grey_and_bright");

    FrameImage::Rgba grey = At(changed, CarTop(red));
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    FrameImage::Rgba before = At(plain, CarTop(blue)), after = At(changed, CarTop(blue));
    EXPECT_GT(after.r, before.r + 60);
    EXPECT_GT(after.g, before.g + 60);
    EXPECT_EQ(carMaterial->GetColor("_BaseColor"), (Color{1, 1, 1, 1})) << "the shared material is untouched";

    SetBlock(blue, [](MaterialPropertyBlock& b) { b.SetColor("_Albedo", Color{0, 0, 0, 0}); });
    EXPECT_EQ(At(Render(), CarTop(blue)).b, before.b) << "a zero albedo leaves the colour as it was";
}

TEST_F(SceneRender, ParkingPatternShowsStripesAsItsBlendGoesToZero) {
    const Vec3 onLine(3, 0, 1), inCell(3.5f, 0, 1);
    FrameImage plain = Render();
    EXPECT_NEAR(Luma(At(plain, onLine)), Luma(At(plain, inCell)), 2);
    lotMaterial->SetFloat("_BlendCoef", 0);
    FrameImage striped = Render("stripes");
    EXPECT_GT(Luma(At(striped, onLine)), Luma(At(striped, inCell)) + 60);
}

// ---- Outlines -----------------------------------------------------------------------------

using pixels::Magenta;
bool Cyan(const FrameImage::Rgba& p) { return p.r < 60 && p.g > 200 && p.b > 200; }

class OutlineRender : public SceneRender {
protected:
    // The outline feature on the pipeline and a global volume that draws magenta lines.
    OutlintVolume* AddOutlint(const std::string& shader = "Outlint") {
        auto feature = std::make_unique<Outlint>();
        feature->settings.shader = shader;
        world.GetScene().System<RenderPipeline>().AddRendererFeature(std::move(feature));
        auto* volume = GameObject::Create("Global Volume")->AddComponent<Volume>();
        volume->sharedProfile = std::make_shared<VolumeProfile>();
        OutlintVolume* settings = volume->sharedProfile->Add<OutlintVolume>();
        settings->OutlintColor.Override(Color{1, 0, 1, 1});
        return settings;
    }
};

TEST_F(OutlineRender, VolumeDrawsEdgesAroundTheCarsAndScaleZeroDrawsNone) {
    FrameImage plain = Render();
    camera->postProcessing = true;
    OutlintVolume* settings = AddOutlint();
    FrameImage outlined = Render("outlint");
    EXPECT_GT(Count(outlined, Magenta), 400);
    EXPECT_TRUE(Magenta(At(outlined, red->GetTransform()->Position() + Vec3(0.45f, 0.4f, -0.9f))))
        << "the front right edge of the red car is a line";
    EXPECT_FALSE(Magenta(At(outlined, Vec3(0.6f, 0, 5.4f)))) << "the flat lot has no lines";
    EXPECT_FALSE(Magenta(At(outlined, CarTop(red)))) << "nor the middle of a roof";

    settings->Scale.Override(0);
    FrameImage none = Render("outlint_scale0");
    EXPECT_EQ(Count(none, Magenta), 0);
    EXPECT_EQ(none.rgba, plain.rgba) << "the pass copies the image back unchanged";
}

// While the opaque images are put back the outline is drawn from the edges found in them once,
// the same to the pixel as the whole pass; a change of the outline's settings or of the scene
// finds them anew, never reusing those of before.
TEST_F(OutlineRender, OverKeptImagesTheOutlineComesFromKeptEdgesTheSameAsTheWholePass) {
    camera->postProcessing = true;
    OutlintVolume* settings = AddOutlint();
    // Drawn whole: the opaque stage and the outline pass from scratch (the camera goes there and
    // back; a car that moved would be drawn again in part).
    auto drawnWhole = [&] {
        Transform& eye = *camera->GetTransform();
        const Vec3 place = eye.Position();
        eye.SetPosition(place + Vec3(0, 0, 1));
        Render();
        eye.SetPosition(place);
        FrameImage whole = Render();
        EXPECT_EQ(Backend::Stats().opaquesKept, 0);
        EXPECT_EQ(Backend::Stats().opaquesInPart, 0);
        return whole;
    };
    // Each drawing keeps its images: the next frame puts them back.
    auto expectKeptEdges = [&](const FrameImage& whole) {
        FrameImage found = Render();
        EXPECT_EQ(Backend::Stats().opaquesKept, 1);
        EXPECT_EQ(Backend::Stats().edgesKept, 0) << "the first frame over the kept images finds the edges";
        EXPECT_EQ(found.rgba, whole.rgba);
        FrameImage kept = Render();
        EXPECT_EQ(Backend::Stats().edgesKept, 1);
        EXPECT_EQ(kept.rgba, whole.rgba);
    };
    const FrameImage first = drawnWhole();
    EXPECT_GT(Count(first, Magenta), 400);
    expectKeptEdges(first);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"wider lines", [&] { settings->Scale.Override(3); }},
        {"fewer lines", [&] { settings->DepthThreshold.Override(10); }},
        {"another colour", [&] { settings->OutlintColor.Override(Color{0, 1, 1, 1}); }},
        {"a car moves", [&] { red->GetTransform()->SetPosition(red->GetTransform()->Position() + Vec3(0, 0, 1)); }},
    };
    FrameImage before = first;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const FrameImage changed = Render();
        EXPECT_NE(changed.rgba, before.rgba);
        Render();
        const FrameImage kept = Render();
        EXPECT_EQ(Backend::Stats().opaquesKept, 1);
        const FrameImage whole = drawnWhole();
        EXPECT_EQ(changed.rgba, whole.rgba);
        EXPECT_EQ(kept.rgba, whole.rgba);
        expectKeptEdges(whole);
        before = whole;
    }

    // A car driving: frame after frame drawn again in part, its edges found again only round it.
    Transform& car = *red->GetTransform();
    std::vector<std::pair<Vec3, FrameImage>> driving;
    for (int step = 0; step < 3; ++step) {
        car.SetPosition(car.Position() + Vec3(0.3f, 0, 0.2f));
        driving.emplace_back(car.Position(), Render());
        EXPECT_EQ(Backend::Stats().opaquesInPart, 1);
        EXPECT_EQ(Backend::Stats().edgesInPart, 1) << "step " << step;
    }
    for (const auto& [place, frame] : driving) {
        car.SetPosition(place);
        Render();
        EXPECT_EQ(frame.rgba, drawnWhole().rgba);
    }
}

TEST_F(OutlineRender, WithoutAShaderTheImageStaysAndBothErrorsAreLogged) {
    camera->postProcessing = true;
    FrameImage plain = Render();
    AddOutlint("");
    EXPECT_TRUE(Log::Contains("没有指定Shader"));
    EXPECT_EQ(Render().rgba, plain.rgba);
    EXPECT_TRUE(Log::Contains("材质初始化失败"));
}

TEST_F(OutlineRender, CameraWithoutPostProcessingIsNotTouched) {
    FrameImage plain = Render();
    AddOutlint();
    EXPECT_EQ(Render().rgba, plain.rgba);
    EXPECT_TRUE(Log::Lines().empty());
}

// The pixels inside the convex screen image of four world corners (in order round the quad).
std::vector<FrameImage::Rgba> PixelsInside(const FrameImage& frame, const Camera& camera, const Vec3 (&corners)[4]) {
    Vec2 q[4];
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const Vec3 s = camera.WorldToScreenPoint(corners[i]);
        q[i] = {s.x, s.y};
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    auto side = [&](int i, Vec2 p) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    std::vector<FrameImage::Rgba> inside;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const bool ccw = side(0, p) >= 0 && side(1, p) >= 0 && side(2, p) >= 0 && side(3, p) >= 0;
            const bool cw = side(0, p) <= 0 && side(1, p) <= 0 && side(2, p) <= 0 && side(3, p) <= 0;
            if (ccw || cw) inside.push_back(frame.Pixel(x, y));
        }
    return inside;
}

// A panel lying on the lot under the red car, wider than the car so that the car's edges run
// across it: in the scene the car hides its middle and the outline crosses it; drawn over the
// scene it shows whole, with no line and no car on it.
TEST_F(OutlineRender, ACanvasDrawnOverTheSceneShowsWholeOverTheCarsAndTheOutline) {
    camera->postProcessing = true;
    AddOutlint();
    Canvas* panel = GameObject::Create("Badge")->AddComponent<Canvas>();
    panel->SetRenderMode(RenderMode::WorldSpace);
    panel->worldCamera = camera;
    Transform& plane = *panel->GetTransform();
    const Vec3 centre = red->GetTransform()->Position() + Vec3(0, 0.01f, 0);
    plane.SetPosition(centre);
    plane.SetEulerAngles({90, 0, 0});
    plane.SetLocalScale(Vec3(0.01f));
    panel->Rect()->SetSizeDelta({120, 120});
    panel->GetGameObject()->AddComponent<Image>()->color = Color{1, 0.5f, 0, 1};
    auto orange = [](const FrameImage::Rgba& p) { return p.r > 200 && p.g > 90 && p.g < 160 && p.b < 50; };
    const float h = 0.55f; // just inside the panel's half size
    const Vec3 corners[4] = {centre + Vec3(-h, 0, -h), centre + Vec3(h, 0, -h), centre + Vec3(h, 0, h),
                             centre + Vec3(-h, 0, h)};

    struct Case {
        bool overScene;
        bool wholeAndClean;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.overScene ? "over the scene" : "in the scene");
        panel->drawOverScene = c.overScene;
        const FrameImage frame = Render(c.overScene ? "ui_over_scene" : "ui_in_scene");
        const std::vector<FrameImage::Rgba> inside = PixelsInside(frame, *camera, corners);
        ASSERT_GT(inside.size(), 400u);
        const long notOrange = std::count_if(inside.begin(), inside.end(), [&](auto p) { return !orange(p); });
        const long lines = std::count_if(inside.begin(), inside.end(), Magenta);
        if (c.wholeAndClean) {
            EXPECT_EQ(notOrange, 0);
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_GT(notOrange, static_cast<long>(inside.size() / 3)) << "the car stands on the panel";
            EXPECT_GT(lines, 20) << "the car's edges run across it";
        }
    }
}

std::shared_ptr<Mesh> Reversed(const Mesh& mesh) {
    auto copy = std::make_shared<Mesh>(mesh);
    for (int s = 0; s < copy->SubMeshCount(); ++s) {
        std::vector<uint32_t> indices = copy->Indices(s);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        copy->SetIndices(indices, s);
    }
    return copy;
}

// A mesh wound either way round, or mirrored by its transform, shows its outside; its outline
// hull shows only as a rim.
TEST_F(OutlineRender, PerObjectOutlineIsARimWhicheverWayTheMeshWinds) {
    FrameImage plain = Render();
    const FrameImage::Rgba roof = At(plain, CarTop(red));
    struct Case {
        const char* name;
        bool reversed;
        float scaleX;
    };
    for (Case c : {Case{"outline", false, 1}, Case{"outline_reversed", true, 1}, Case{"outline_mirrored", false, -1}}) {
        red->mesh = c.reversed ? Reversed(*carMesh) : carMesh;
        red->GetTransform()->SetLocalScale({c.scaleX, 1, 1});
        Outline* outline = red->GetGameObject()->AddComponent<Outline>();
        outline->outlineColor = Color{0, 1, 1, 1};
        outline->outlineWidth = 3;
        FrameImage rim = Render(c.name);
        EXPECT_GT(Count(rim, Cyan), 150) << c.name;
        EXPECT_TRUE(Close(At(rim, CarTop(red)), roof.r, roof.g, roof.b, 2)) << c.name << ": the roof, seen from outside";
        outline->SetEnabled(false);
        EXPECT_EQ(Count(Render(), Cyan), 0) << c.name;
        GameObject::Destroy(outline);
    }
}

// ---- Batching and cameras -------------------------------------------------------------------

TEST_F(SceneRender, SixtyCarsSharingAMaterialCostOneDraw) {
    GameObject::Destroy(red->GetGameObject());
    GameObject::Destroy(blue->GetGameObject());
    const Color colors[] = {kRed, kBlue, Color{0.9f, 0.8f, 0.1f, 1}, Color{0.1f, 0.7f, 0.2f, 1}};
    for (int i = 0; i < 60; ++i) {
        Vec3 place(0.5f + static_cast<float>(i % 6), 0, 0.5f + static_cast<float>(i / 6) * 0.6f);
        MeshRenderer* car = AddCar("Car" + std::to_string(i), place, colors[i % 4]);
        car->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.25f});
    }
    Render("sixty");
    const RenderStats& stats = Backend::Stats();
    EXPECT_EQ(stats.objects, 61);
    EXPECT_EQ(stats.batches, 2) << "the lot, and every car at once";
    EXPECT_LE(stats.drawCalls, 6) << "two batches, their shadows, two blits";
}

TEST_F(SceneRender, SecondCameraDrawsOnlyItsLayerInsideItsViewport) {
    camera->cullingMask = ~(1u << 5);
    GameObject* roomObject = GameObject::Create("Room Camera");
    roomObject->GetTransform().SetPosition({20, 5, 0});
    roomObject->GetTransform().SetEulerAngles({90, 0, 0});
    Camera* room = roomObject->AddComponent<Camera>();
    room->orthographic = true;
    room->orthographicSize = 2;
    room->depth = 1;
    room->clearFlags = CameraClear::DepthOnly;
    room->cullingMask = 1u << 5;
    const Rect viewport{270, 0, 270, 240};
    room->pixelViewport = viewport;
    MeshRenderer* sofa = AddRenderer("Sofa", BoxMesh(Vec3(-1), Vec3(1)), carMaterial, Vec3(20, 0, 0));
    sofa->GetGameObject()->layer = 5;
    SetBlock(sofa, [](MaterialPropertyBlock& b) { b.SetColor("_BaseColor", Color{0.1f, 0.8f, 0.1f, 1}); });

    FrameImage frame = Render("two_cameras");
    auto green = [](const FrameImage::Rgba& p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            (viewport.Contains(Vec2(x, y)) ? inside : outside) += green(frame.Pixel(x, y));
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(Close(frame.Pixel(530, 5), 140, 191, 242, 2)) << "without a clear, the main camera's sky shows";
    EXPECT_GT(At(frame, CarTop(red)).r, 150) << "the main camera still draws the lot";
}

TEST_F(SceneRender, PlayingParticlesShowAndClearedOnesGo) {
    GameObject* fx = GameObject::Create("WinFX");
    fx->GetTransform().SetPosition({3, 0.5f, 3});
    fx->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->startColor = Color{1, 0.9f, 0, 1};
    particles->rateOverTime = 200;
    particles->startSpeed = 2;
    particles->startSize = 0.3f;
    particles->startLifetime = 1;
    particles->Play();
    world.Frames(30);
    FrameImage frame = Render("particles");
    auto yellow = [](const FrameImage::Rgba& p) { return p.r > 200 && p.g > 170 && p.b < 90; };
    EXPECT_GT(Backend::Stats().particles, 50);
    EXPECT_GT(Count(frame, yellow), 200);

    particles->Stop();
    particles->Clear();
    EXPECT_EQ(Count(Render(), yellow), 0);
    EXPECT_EQ(Backend::Stats().particles, 0);
}

} // namespace
