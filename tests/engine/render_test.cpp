/*
 * Exercises camera maths, the registry of live render components, materials, meshes, animator
 * parameters and particle playback without drawing anything. A test builds objects in the
 * fixture's world, reads results straight from the components and steps the world by hand where
 * time matters. The camera tests compare independent routes to one answer, such as point to pixel
 * and back by ray. Screen size is static state, so the fixture resets it around a test, and the
 * expected pixels rely on 1080 x 1920 after a reset. Destruction completes during the following
 * frame, which is why Frame follows Destroy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

using namespace eng;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }

    // Euler angles are degrees, pitch in x and yaw in y, so {90, 0, 0} looks straight down. The
    // default tag makes the camera a candidate for Camera::main(). The game object owns the
    // returned component: destroy GetGameObject() instead of deleting the pointer.
    Camera* MakeCamera(const Vec3& position, const Vec3& euler, bool orthographic = false,
                       const std::string& tag = "MainCamera") {
        GameObject* o = GameObject::Create("Camera");
        o->tag = tag;
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = orthographic;
        return c;
    }

    World world;
};

// ---- Camera -------------------------------------------------------------------------------

struct CameraPose {
    Vec3 position;
    Vec3 euler;
};

TEST_F(RenderTest, GroundPointMapsToPixelWhoseRayHitsItAgain) {
    const CameraPose poses[] = {
        {{3, 14, -6}, {55, 0, 0}},    // the menu angle over a 6 x 12 lot
        {{4, 14, -5}, {55, -15, 0}},  // the play angle, turned
        {{3, 20, 6}, {90, 0, 0}},     // straight down
    };
    const Vec3 ground[] = {{3, 0, 6}, {0, 0, 0}, {6, 0, 12}, {0.5f, 0, 11}, {5.5f, 0, 1}};
    for (const CameraPose& pose : poses) {
        for (bool ortho : {false, true}) {
            Camera* cam = MakeCamera(pose.position, pose.euler, ortho);
            // This is half the view height, so 24 units fit vertically and 24 * 1080 / 1920 = 13.5
            // across, enough for the whole 6 x 12 lot.
            cam->orthographicSize = 12;
            const Transform& t = cam->GetGameObject()->GetTransform();
            for (const Vec3& p : ground) {
                std::string what = "pitch " + std::to_string(pose.euler.x) + " yaw " + std::to_string(pose.euler.y) +
                                   (ortho ? " ortho" : " perspective") + " point (" + std::to_string(p.x) + ", " +
                                   std::to_string(p.z) + ")";
                Vec3 screen = cam->WorldToScreenPoint(p);
                EXPECT_GT(screen.x, 0) << what;
                EXPECT_LT(screen.x, Screen::width) << what;
                EXPECT_GT(screen.y, 0) << what;
                EXPECT_LT(screen.y, Screen::height) << what;
                // Screen z is depth along the view axis, not straight distance. From (3, 20, 6)
                // looking down, the point (0, 0, 0) has depth 20 although it is about 21.1 away.
                EXPECT_NEAR(screen.z, glm::dot(p - t.Position(), t.Forward()), 1e-3f) << what;

                Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
                EXPECT_NEAR(glm::dot(ray.origin - t.Position(), t.Forward()), cam->nearClipPlane, 1e-3f)
                    << what << ": the ray starts on the near plane";
                // Solves origin.y + distance * direction.y = 0 for the ground plane. The division
                // needs a ray that is not horizontal, which holds because the rays aim from above
                // at ground points. An origin height of 13.5 with direction.y = -0.9 would give
                // 15.
                float distance = -ray.origin.y / ray.direction.y;
                ExpectNear(ray.GetPoint(distance), p, 2e-3f, what);
                ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f, what);
            }
            // The frame carries out the destruction, so cameras do not pile up over the six
            // combinations of pose and projection.
            GameObject::Destroy(cam->GetGameObject());
            world.Frame(0.02f);
        }
    }
}

TEST_F(RenderTest, LookingDownWithYawZeroShowsXRightAndZUp) {
    for (bool ortho : {false, true}) {
        for (float pitch : {90.0f, 60.0f}) {
            // At 90 degrees the camera stands right above (3, 0, 6). At 60 it stands at z = 0 and
            // its axis meets the ground at 10 / tan 60 = 5.77, so the same points stay near the
            // centre.
            Camera* cam = MakeCamera({3, 10, pitch == 90 ? 6.0f : 0.0f}, {pitch, 0, 0}, ortho);
            std::string what = std::string(ortho ? "ortho" : "perspective") + " pitch " + std::to_string(pitch);
            Vec3 centre = cam->WorldToScreenPoint({3, 0, 6});
            Vec3 right = cam->WorldToScreenPoint({4, 0, 6});
            Vec3 farther = cam->WorldToScreenPoint({3, 0, 7});
            EXPECT_GT(right.x, centre.x + 1) << what;
            EXPECT_NEAR(right.y, centre.y, 1e-3f) << what;
            EXPECT_GT(farther.y, centre.y + 1) << what;
            EXPECT_NEAR(farther.x, centre.x, 1e-3f) << what;
            if (pitch == 90) {
                ExpectNear(centre, {540, 960, 10}, 1e-3f, what + ": the point below is in the middle");
                ExpectNear(cam->ScreenPointToRay({540, 960}).direction, {0, -1, 0}, 1e-5f, what);
            }
            GameObject::Destroy(cam->GetGameObject());
            world.Frame(0.02f);
        }
    }
}

TEST_F(RenderTest, MatricesProjectWhereWorldToScreenPointDoes) {
    // The GPU draws with the matrices while picking uses the camera's own maths: they must agree.
    Camera* persp = MakeCamera({7, 14, -5}, {55, -15, 0});
    Camera* ortho = MakeCamera({3, 20, 6}, {90, 0, 0}, true);
    Camera* inset = MakeCamera({3, 14, -6}, {55, 0, 0});
    // The aspect is 600 / 400 = 1.5 here against 0.5625 for the full screen, so a matrix built
    // from the screen's aspect would fail the comparison below.
    inset->pixelViewport = Rect{100, 200, 600, 400}; // wide: the aspect comes from the viewport
    for (Camera* cam : {persp, ortho, inset}) {
        Mat4 viewProjection = cam->ProjectionMatrix() * cam->ViewMatrix();
        Rect r = cam->PixelRect();
        for (const Vec3& p : {Vec3(3, 0, 6), Vec3(0, 1, 0), Vec3(6, 0.5f, 12)}) {
            Vec4 clip = viewProjection * Vec4(p, 1);
            // Dividing by w gives coordinates from -1 to 1 across the view, which are then mapped
            // to the viewport. In the inset, ndc.x = 0 becomes 100 + 0.5 * 600 = 400.
            Vec3 ndc = Vec3(clip) / clip.w;
            Vec3 screen = cam->WorldToScreenPoint(p);
            EXPECT_NEAR(r.x + (ndc.x + 1) * 0.5f * r.width, screen.x, 0.05f);
            EXPECT_NEAR(r.y + (ndc.y + 1) * 0.5f * r.height, screen.y, 0.05f);
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
    }
    Vec3 middle = inset->WorldToScreenPoint(inset->ScreenToWorldPoint({400, 400, 10}));
    ExpectNear(middle, {400, 400, 10}, 1e-3f, "viewport centre");
    ExpectNear(inset->ViewportToScreenPoint({0.5f, 0.5f, 3}), {400, 400, 3}, 1e-4f, "viewport to screen");
    // Pixel (100, 600) is the inset's top-left corner: (100 - 100) / 600 = 0 and (600 - 200) / 400
    // = 1. Depth passes through unchanged.
    ExpectNear(inset->ScreenToViewportPoint({100, 600, 3}), {0, 1, 3}, 1e-4f, "screen to viewport");
}

TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({3, 10, 6}, {90, 0, 0}, true);
    cam->orthographicSize = 5;
    float halfWidth = 5.0f * 1080 / 1920;
    // With the camera at y = 10 these heights are depths of 10 and 30. The top edge is z = 6 + 5 =
    // 11, and it must land on 1920 at both, since parallel projection does not shrink with
    // distance.
    for (float height : {0.0f, -20.0f}) {
        EXPECT_NEAR(cam->WorldToScreenPoint({3, height, 11}).y, 1920, 1e-2f) << "top edge, any depth";
        EXPECT_NEAR(cam->WorldToScreenPoint({3 + halfWidth, height, 6}).x, 1080, 1e-2f) << "right edge, any depth";
    }
    Ray corner = cam->ScreenPointToRay({0, 0});
    ExpectNear(corner.direction, {0, -1, 0}, 1e-5f, "parallel rays");
    // The half width is 5 * 1080 / 1920 = 2.8125, so the corner lies at x = 0.1875 and z = 6 - 5 =
    // 1. Orthographic rays differ in origin, not in direction.
    ExpectNear(corner.origin, {3 - halfWidth, 10 - cam->nearClipPlane, 1}, 1e-3f, "bottom-left ray origin");
}

TEST_F(RenderTest, PixelWorldSizeIsOnePixelOnScreen) {
    Camera* persp = MakeCamera({0, 10, 0}, {90, 0, 0});
    persp->fieldOfView = 60;
    Camera* ortho = MakeCamera({0, 10, 0}, {90, 0, 0}, true);
    ortho->orthographicSize = 6;
    // The view height at distance d is 2 * d * tan(fov / 2). Here that is 11.547 units over 1920
    // rows, about 0.00601 per pixel. The orthographic height stays 12, hence 0.00625 at both
    // distances.
    EXPECT_NEAR(persp->PixelWorldSize(10), 2 * 10 * std::tan(30 * kDeg2Rad) / 1920, 1e-7f);
    EXPECT_FLOAT_EQ(ortho->PixelWorldSize(1), 12.0f / 1920);
    EXPECT_FLOAT_EQ(ortho->PixelWorldSize(50), 12.0f / 1920);
    for (Camera* cam : {persp, ortho}) {
        for (float distance : {2.0f, 10.0f, 40.0f}) {
            float size = cam->PixelWorldSize(distance);
            // Straight below the camera at the given depth. Steps along x and z keep that depth,
            // so the pixel shift measures scale alone.
            Vec3 at{0, 10 - distance, 0};
            Vec3 a = cam->WorldToScreenPoint(at);
            EXPECT_NEAR(cam->WorldToScreenPoint(at + Vec3(size, 0, 0)).x - a.x, 1.0f, 1e-2f);
            EXPECT_NEAR(cam->WorldToScreenPoint(at + Vec3(0, 0, size)).y - a.y, 1.0f, 1e-2f);
        }
    }
    persp->pixelViewport = Rect{0, 0, 1080, 960};
    EXPECT_NEAR(persp->PixelWorldSize(10), 2 * 10 * std::tan(30 * kDeg2Rad) / 960, 1e-7f)
        << "a smaller viewport has bigger pixels";
}

TEST_F(RenderTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, true, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera* first = MakeCamera({0, 10, 0}, {90, 0, 0});
    Camera* second = MakeCamera({0, 20, 0}, {90, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    // With first disabled, the next tagged camera takes over. It is enabled again before second
    // goes inactive, which leaves one candidate, so the result does not depend on where a
    // re-enabled camera goes in the list.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{ui, first}));
    // Draw order follows ascending depth: -1, then second's default depth, then 10. The cameras
    // were created in a different order, so creation order would fail.
    ui->depth = 10;
    first->depth = -1;
    second->GetGameObject()->SetActive(true);
    EXPECT_EQ(world.GetScene().System<RenderRegistry>().CamerasInDrawOrder(),
              (std::vector<Camera*>{first, second, ui}));
    GameObject::Destroy(first->GetGameObject());
    world.Frame(0.02f);
    EXPECT_EQ(Camera::main(), second);
}

// ---- Registry -----------------------------------------------------------------------------

TEST_F(RenderTest, RegistryHoldsExactlyTheLiveComponents) {
    GameObject* car = GameObject::Create("Car");
    auto* body = car->AddComponent<MeshRenderer>();
    auto* outline = car->AddComponent<Outline>();
    auto* exhaust = car->AddComponent<ParticleSystem>();
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    RenderRegistry& registry = world.GetScene().System<RenderRegistry>();
    EXPECT_EQ(registry.Renderers(), (std::vector<MeshRenderer*>{body}));
    EXPECT_EQ(registry.Lights(), (std::vector<Light*>{light}));
    // Disabling removes one component, while deactivating the car further down removes its
    // renderer, outline and particles together. The light sits on another object and must outlast
    // both steps and the car's destruction.
    outline->SetEnabled(false);
    EXPECT_TRUE(registry.Outlines().empty());
    outline->SetEnabled(true);
    EXPECT_EQ(registry.Outlines(), (std::vector<Outline*>{outline}));
    car->SetActive(false);
    EXPECT_TRUE(registry.Renderers().empty());
    EXPECT_TRUE(registry.Outlines().empty());
    EXPECT_TRUE(registry.ParticleSystems().empty());
    car->SetActive(true);
    EXPECT_EQ(registry.ParticleSystems(), (std::vector<ParticleSystem*>{exhaust}));
    GameObject::Destroy(car);
    world.Frame(0.02f);
    EXPECT_TRUE(registry.Renderers().empty()) << "no dangling pointer to a freed renderer";
    EXPECT_EQ(registry.Lights().size(), 1u);
}

// ---- Materials and meshes -----------------------------------------------------------------

TEST_F(RenderTest, PropertyBlockOverridesTheSharedMaterialForOneRendererOnly) {
    const int baseColor = Shader::PropertyToID("_BaseColor");
    const int grey = Shader::PropertyToID("_GrayscaleIntensity");
    EXPECT_EQ(baseColor, Shader::PropertyToID("_BaseColor")) << "ids are stable";
    EXPECT_NE(baseColor, grey);

    auto carMaterial = std::make_shared<Material>("Lit", "Car");
    carMaterial->SetColor(baseColor, Color{1, 0, 0, 1});
    carMaterial->SetFloat("_GrayscaleIntensity", 0);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(carMaterial);
    b->SetSharedMaterial(carMaterial);

    MaterialPropertyBlock block;
    block.SetFloat(grey, 1);
    // Effective values come from the block first and from the material for what the block lacks.
    // For grey, a reads 1 from its block while b reads the material's 0.
    a->SetPropertyBlock(block);
    block.SetFloat(grey, 0.25f); // the renderer keeps its own copy
    EXPECT_FLOAT_EQ(a->EffectiveProperties().GetFloat(grey), 1);
    EXPECT_FLOAT_EQ(b->EffectiveProperties().GetFloat(grey), 0);
    EXPECT_FLOAT_EQ(carMaterial->GetFloat(grey), 0) << "the shared material is untouched";

    carMaterial->SetColor(baseColor, Color{0, 0, 1, 1});
    EXPECT_EQ(a->EffectiveProperties().GetColor(baseColor), (Color{0, 0, 1, 1}))
        << "what the block does not hold still comes from the material";
    MaterialPropertyBlock readBack;
    b->GetPropertyBlock(readBack);
    EXPECT_TRUE(readBack.IsEmpty());
    a->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat(grey), 1);

    // A renderer's own copy of the material leaves the shared one and the other renderer alone.
    b->InstanceMaterial().SetColor("_BaseColor", Color{0.4f, 0.4f, 0.4f, 1});
    EXPECT_EQ(&b->InstanceMaterial(), b->SharedMaterial().get()) << "made once";
    EXPECT_NE(b->SharedMaterial(), carMaterial);
    EXPECT_EQ(carMaterial->GetColor(baseColor), (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->EffectiveProperties().GetColor(baseColor), (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->EffectiveProperties().GetColor(baseColor), (Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(RenderTest, MaterialReadsOfMissingOrMismatchedPropertiesLogAndDefault) {
    Material m("ParkingPattern", "Stripes");
    m.SetVector("_Tiling", Vec4(2, 1, 0, 0));
    m.SetTexture("_BaseMap", "stripes.png");
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(Log::Contains("material 'Stripes' (ParkingPattern) has no colour property '_BaseColor'"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Tiling"), 0) << "a vector is not a float";
    EXPECT_TRUE(Log::Contains("material 'Stripes' (ParkingPattern) has no float property '_Tiling'"));
    m.SetFloat("_Tiling", 3); // another kind replaces the property
    EXPECT_FALSE(m.HasVector("_Tiling"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Tiling"), 3);
    m.SetTexture("_BaseMap", "");
    EXPECT_TRUE(m.HasTexture("_BaseMap")) << "no texture is still a texture property";
    EXPECT_EQ(m.GetTexture("_BaseMap"), "");

    auto* r = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // With no material to copy, the renderer gets a blank one and logs it. Reading the value back
    // through EffectiveProperties proves that the blank was stored in the renderer and not merely
    // returned.
    r->InstanceMaterial().SetFloat("_BlendCoef", 1);
    EXPECT_TRUE(Log::Contains("renderer on 'Bare' has no material 0; using a blank one"));
    EXPECT_FLOAT_EQ(r->EffectiveProperties().GetFloat("_BlendCoef"), 1);
}

TEST_F(RenderTest, MeshBoundsAndRefusedIndices) {
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->SetVertices({{-1, 0, -2}, {1, 0, -2}, {1, 1, 2}, {-1, 1, 2}});
    ExpectNear(mesh->GetBounds().center, {0, 0.5f, 0}, 1e-6f, "centre");
    ExpectNear(mesh->GetBounds().extents, {1, 0.5f, 2}, 1e-6f, "extents");
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    // Four vertices allow indices 0 to 3. A refused list is dropped whole and does not create
    // submesh 1, so the count is still 1 after both bad calls.
    mesh->SetIndices({0, 1, 4}, 1);
    EXPECT_TRUE(Log::Contains("mesh 'Box': index 4 past the 4 vertices; ignored"));
    mesh->SetIndices({0, 1}, 1);
    EXPECT_TRUE(Log::Contains("mesh 'Box': 2 indices do not make whole triangles; ignored"));
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    mesh->SetNormals({{0, 1, 0}});
    EXPECT_TRUE(mesh->Normals().empty());
    // Going from four vertices to three drops the index list, whose index 3 would now point past
    // the end.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(mesh->Indices().empty()) << "a new vertex count starts a new shape";

    mesh->SetVertices({{-1, 0, -2}, {1, 1, 2}});
    auto* r = GameObject::Create("Car")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    Transform& t = r->GetGameObject()->GetTransform();
    t.SetPosition({5, 0, 5});
    t.SetEulerAngles({0, 90, 0});
    t.SetLocalScale({2, 1, 1});
    // Scale acts before rotation: half sizes (1, 0.5, 2) become (2, 0.5, 2), and the quarter turn
    // then trades equal x and z. In the other order they would be 4 and 1. The centre lies on the
    // turning axis, so only the position moves it. This local hides the fixture's world.
    Bounds world = r->WorldBounds();
    ExpectNear(world.center, {5, 0.5f, 5}, 1e-5f, "world centre");
    ExpectNear(world.extents, {2, 0.5f, 2}, 1e-5f, "a quarter turn swaps x and z");
}

// ---- Animator and particles ---------------------------------------------------------------

TEST_F(RenderTest, AnimatorRecordsTriggersAndParameters) {
    auto* animator = GameObject::Create("Robot")->AddComponent<Animator>();
    // A trigger fired by this id must be listed under its text, so the name has to be known for
    // the id. The bare number used further down has no known name and is logged instead of
    // recorded.
    const int tapId = Animator::StringToHash("Tap Rotation Trigger");
    animator->SetTrigger("Attack");
    animator->SetTrigger(tapId);
    animator->SetTrigger("Attack");
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Attack", "Tap Rotation Trigger", "Attack"}));
    // FiredTriggers is a history, while the set state is one flag per name. Consuming clears the
    // flag and leaves the history, which still has three entries at the end.
    EXPECT_TRUE(animator->ConsumeTrigger("Attack"));
    EXPECT_FALSE(animator->ConsumeTrigger("Attack")) << "two fires before a consume make one set trigger";
    EXPECT_TRUE(animator->IsTriggerSet("Tap Rotation Trigger"));
    animator->ResetTrigger(tapId);
    EXPECT_FALSE(animator->ConsumeTrigger(tapId));
    EXPECT_FALSE(animator->ConsumeTrigger("Never Fired"));

    EXPECT_FALSE(animator->GetBool("Walking")) << "a parameter never set reads false";
    animator->SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool("Walking"));
    // This is 2^24 + 1, the first whole number a 32-bit float cannot hold. Stored as a float it
    // would come back as 16777216.
    animator->SetInteger("Lane", 16777217);
    EXPECT_EQ(animator->GetInteger("Lane"), 16777217);
    animator->SetFloat("Speed", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Walking"), 0);
    EXPECT_TRUE(Log::Contains("animator on 'Robot': parameter 'Walking' is a bool, not a float"));

    animator->SetTrigger(987654321);
    EXPECT_TRUE(Log::Contains("animator on 'Robot': unknown parameter id 987654321"));
    EXPECT_EQ(animator->FiredTriggers().size(), 3u);

    animator->Play("Idle");
    animator->Play("Attack");
    EXPECT_EQ(animator->CurrentState(), "Attack");
    EXPECT_EQ(animator->PlayedStates(), (std::vector<std::string>{"Idle", "Attack"}));
}

TEST_F(RenderTest, ParticlePlayStateFollowsPlayStopAndTime) {
    GameObject* hit = GameObject::Create("Hit");
    auto* sparks = hit->AddComponent<ParticleSystem>();
    auto* smoke = GameObject::Create("Smoke", hit)->AddComponent<ParticleSystem>();
    // Emission lasts 1 s and a particle lives 0.5 s, so the effect is over at 1.5 s. Steps of 0.25
    // s are exact in binary, so 0.5, 1.0 and 1.5 are reached without rounding.
    for (ParticleSystem* p : {sparks, smoke}) {
        p->loop = false;
        p->duration = 1;
        p->startLifetime = 0.5f;
    }
    EXPECT_FALSE(sparks->IsPlaying());
    sparks->Play();
    EXPECT_TRUE(smoke->IsPlaying()) << "children play too";
    world.Frames(2, 0.25f);
    sparks->Play(false);
    EXPECT_EQ(sparks->playCount, 2);
    EXPECT_EQ(smoke->playCount, 1);
    EXPECT_FLOAT_EQ(sparks->PlaybackTime(), 0.5f) << "Play while playing goes on";
    world.Frames(2, 0.25f);
    EXPECT_FALSE(sparks->IsEmitting());
    EXPECT_TRUE(sparks->IsPlaying()) << "its last particles are still out";
    world.Frames(2, 0.25f);
    EXPECT_FALSE(sparks->IsPlaying());
    EXPECT_FALSE(sparks->IsAlive());

    // Looping carries emission past the 1 s duration. Stop then ends emission but leaves the
    // particles already out, and Clear removes those too.
    smoke->loop = true;
    smoke->Play();
    world.Frames(4, 0.25f);
    smoke->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_TRUE(smoke->IsAlive());
    smoke->Clear();
    EXPECT_FALSE(smoke->IsAlive());

    smoke->playOnAwake = true;
    smoke->Play();
    hit->SetActive(false);
    EXPECT_FALSE(smoke->IsAlive()) << "particles go with their object";
    // The call is counted although it is refused: 3 is the two earlier calls plus this one.
    sparks->Play();
    EXPECT_FALSE(sparks->IsPlaying()) << "an inactive effect cannot play";
    EXPECT_EQ(sparks->playCount, 3);
    // Activation restarts smoke because of playOnAwake. Sparks never had it set, and its refused
    // Play is not remembered for later.
    hit->SetActive(true);
    EXPECT_TRUE(smoke->IsPlaying()) << "play on awake replays on every activation";
    EXPECT_FALSE(sparks->IsPlaying());
}

} // namespace
