/*
 * Builds the two props as small object trees and turns their animator triggers into motion and
 * light. Each Add function makes a root with its box and animator, hangs mesh pieces under it,
 * then stores pointers to those pieces in components on the same root. The animator has to exist
 * before the components look it up, which is why PropRoot adds it first. From then on each Update
 * consumes triggers from that animator and answers with tweens on the head, or by switching paired
 * lit and dark chevrons.
 */
#include "content/environments/PropContent.h"

#include <string>

#include "content/meshes/PropMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "simulation/ArrowSign.h"
#include "simulation/GameLayers.h"
#include "simulation/TrafficLight.h"

using eng::Color;
using eng::Vec3;

namespace {

const Color kRed{1, 0.16f, 0.12f, 1};
const Color kAmber{1, 0.72f, 0.1f, 1};
const Color kGreen{0.2f, 0.95f, 0.35f, 1};
const Color kUnlit{0.22f, 0.23f, 0.25f, 1};
const Color kArrowLit{1, 0.86f, 0.25f, 1};
const Color kArrowDark{0.5f, 0.6f, 0.8f, 1};

// The position is local to the parent. The mesh is moved into the renderer, while the material
// stays shared between pieces.
eng::GameObject* Piece(const std::string& name, eng::GameObject* parent, const Vec3& position,
                       std::shared_ptr<eng::Mesh> mesh, const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(position);
    auto* renderer = o->AddComponent<eng::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(material);
    return o;
}

// The prop's root: on the props layer, with a box for the taps' ray, and its animator.
eng::GameObject* PropRoot(const std::string& name, eng::GameObject* parent, const Vec3& position, float yaw,
                          const Vec3& boxCenter, const Vec3& boxSize) {
    eng::GameObject* root = eng::GameObject::Create(name, parent);
    root->layer = GameLayers::kProps;
    root->GetTransform().SetLocalPosition(position);
    root->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->SetCenter(boxCenter);
    box->SetSize(boxSize);
    root->AddComponent<eng::Animator>();
    return root;
}

// Shows exactly one of the two chevrons that stand at the same spot; a missing one is skipped.
void SetLit(ArrowSignLights::Arrow& arrow, bool lit) {
    if (arrow.lit) arrow.lit->SetActive(lit);
    if (arrow.dark) arrow.dark->SetActive(!lit);
}

} // namespace

eng::GameObject* AddTrafficLight(eng::GameObject* parent, const Vec3& position, float yaw,
                                 const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow) {
    const float headY = kTrafficLightHeadHeight;
    // The box stands on the prop's origin: centre headY / 2 + 0.25 and height headY + 0.5 make it
    // span from 0 to headY + 0.5, so it covers post and head.
    eng::GameObject* root =
        PropRoot("TrafficLight", parent, position, yaw, {0, headY / 2 + 0.25f, 0}, {0.6f, headY + 0.5f, 0.6f});
    Piece("Post", root, Vec3(0), MakeTrafficLightPostMesh(), lit);
    eng::GameObject* head = Piece("Head", root, {0, headY, 0}, MakeTrafficLightHeadMesh(), lit);

    auto* light = root->AddComponent<TrafficLight>();
    // These four arrays run in parallel, top to bottom, so index i must mean the same lamp in
    // each. The pointer arrays let the loop fill the fields of TrafficLight directly.
    const Color colours[3] = {kRed, kAmber, kGreen};
    eng::GameObject** colored[3] = {&light->topColoredLight, &light->middleColoredLight, &light->bottomColoredLight};
    eng::GameObject** gray[3] = {&light->topGrayLight, &light->middleGrayLight, &light->bottomGrayLight};
    const char* names[3] = {"top", "middle", "bottom"};
    for (int i = 0; i < 3; ++i) {
        // The factor 1 - i gives +1, 0 and -1 spacings around the head's centre. The coloured and
        // the gray lamp share this place, and hiding the gray one leaves all three coloured lamps
        // showing at first. Both are children of the head, so they turn with it.
        const Vec3 at(0, (1 - i) * kTrafficLightLampSpacing, 0.13f);
        *colored[i] = Piece(std::string(names[i]) + "ColoredLight", head, at, MakeTrafficLightLampMesh(colours[i]), glow);
        *gray[i] = Piece(std::string(names[i]) + "GrayLight", head, at, MakeTrafficLightLampMesh(kUnlit), lit);
        (*gray[i])->SetActive(false);
    }
    auto* motion = root->AddComponent<TrafficLightMotion>();
    motion->animator = root->GetComponent<eng::Animator>();
    motion->head = &head->GetTransform();
    return root;
}

eng::GameObject* AddArrowSign(eng::GameObject* parent, const Vec3& position, float yaw,
                              const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow) {
    // Height of the board's upper edge. The box is centred at half of it and is 0.1 taller, so it
    // reaches 0.05 past both ends.
    const float top = kArrowSignBoardBottom + kArrowSignBoardHeight;
    eng::GameObject* root = PropRoot("ArrowSign", parent, position, yaw, {0, top / 2, 0},
                                     {kArrowSignBoardWidth + 0.1f, top + 0.1f, 0.3f});
    Piece("Board", root, Vec3(0), MakeArrowSignMesh(), lit);
    root->AddComponent<ArrowSign>();
    auto* lights = root->AddComponent<ArrowSignLights>();
    lights->animator = root->GetComponent<eng::Animator>();

    // Rows of chevrons on the board's face: four big ones above, three small ones in two rows below.
    const float z = kArrowSignBoardFront + 0.005f;
    // Spreads count arrows with equal gaps, the board's edges included. With four arrows the
    // spacing is a fifth of the width W, which puts them at -0.3W, -0.1W, 0.1W and 0.3W; three
    // arrows stand at -0.25W, 0 and 0.25W.
    auto row = [&](const std::string& name, ArrowSignLights::Arrow* arrows, int count, float y, float size) {
        const float spacing = kArrowSignBoardWidth / static_cast<float>(count + 1);
        for (int i = 0; i < count; ++i) {
            const Vec3 at(-kArrowSignBoardWidth / 2 + spacing * static_cast<float>(i + 1), y, z);
            const std::string n = name + std::to_string(i);
            // The material named lit goes on the dark chevron; the lit chevron takes glow.
            arrows[i].lit = Piece(n + "Lit", root, at, MakeChevronMesh(kArrowLit, size), glow);
            arrows[i].dark = Piece(n + "Dark", root, at, MakeChevronMesh(kArrowDark, size), lit);
            // Both chevrons are created active, so this call is what leaves one showing.
            SetLit(arrows[i], false);
        }
    };
    const float b = kArrowSignBoardBottom, h = kArrowSignBoardHeight;
    row("TopArrow", lights->top, ArrowSignLights::kTopArrows, b + h * 0.74f, 0.17f);
    row("MiddleArrow", lights->middle, ArrowSignLights::kRowArrows, b + h * 0.43f, 0.13f);
    row("BottomArrow", lights->bottom, ArrowSignLights::kRowArrows, b + h * 0.17f, 0.13f);
    return root;
}

void TrafficLightMotion::Update() {
    if (!animator || !head) return;
    // Hashed once, at the first Update, and shared by all instances.
    static const int tap = eng::Animator::StringToHash("Tap Rotation Trigger");
    static const int slight = eng::Animator::StringToHash("Slight Rotation Trigger");
    // A tap is tested first, and the slight trigger is not consumed in a frame that starts a whole
    // turn.
    if (animator->ConsumeTrigger(tap)) {
        // The head goes back to rest first, so a motion that interrupts another doesn't start from
        // a leftover angle.
        eng::Tweens::Kill(head);
        head->SetLocalEulerAngles(Vec3(0));
        // 360 degrees is the same orientation as 0, so the raw angles must be interpolated for the
        // head to be seen turning.
        eng::Tweens::LocalRotate(head, {0, 360, 0}, kTurnDuration, eng::RotateMode::RawEuler)
            .SetEase(eng::Ease::QuadOutIn);
    } else if (animator->ConsumeTrigger(slight)) {
        eng::Tweens::Kill(head);
        head->SetLocalEulerAngles(Vec3(0));
        eng::Sequence wobble = eng::Tweens::CreateSequence(head->GetGameObject());
        wobble.Append(eng::Tweens::LocalRotate(head, {0, 0, kWobbleDegrees}, kWobbleDuration));
        // This swing covers 14 degrees, from +7 to -7, and so takes twice the time of the outer
        // two. The wobble lasts 0.25 + 0.5 + 0.25 = 1 second.
        wobble.Append(eng::Tweens::LocalRotate(head, {0, 0, -kWobbleDegrees}, 2 * kWobbleDuration));
        wobble.Append(eng::Tweens::LocalRotate(head, Vec3(0), kWobbleDuration));
    }
}

int ArrowSignLights::TopLit() const {
    int lit = 0;
    // Each test adds 0 or 1, and an arrow without a lit object counts as 0.
    for (const Arrow& a : top) lit += a.lit && a.lit->ActiveSelf();
    return lit;
}

void ArrowSignLights::Update() {
    if (!animator) return;
    static const int steps[kTopArrows] = {
        eng::Animator::StringToHash("Top Arrow First Trigger"), eng::Animator::StringToHash("Top Arrow Second Trigger"),
        eng::Animator::StringToHash("Top Arrow Third Trigger"), eng::Animator::StringToHash("Top Arrow Fourth Trigger")};
    static const int middleRun = eng::Animator::StringToHash("Middle Arrow Trigger");
    static const int bottomRun = eng::Animator::StringToHash("Bottom Arrow Trigger");
    // Steps are tried in ascending order, so if several triggers are set in one frame the highest
    // decides what shows.
    for (int step = 0; step < kTopArrows; ++step) {
        if (!animator->ConsumeTrigger(steps[step])) continue;
        // Step n lights the first n + 1 arrows; the last step lights the row, which then goes dark.
        eng::Tweens::Kill(this);
        // Sets all four arrows, not just the new one: step 1 lights the first two and darkens the
        // others, whatever showed before.
        for (int i = 0; i < kTopArrows; ++i) SetLit(top[i], i <= step);
        // The call is tied to this component so that the Kill above cancels it. Otherwise a new
        // first step within kTopHold would be darkened by the previous round.
        if (step == kTopArrows - 1)
            eng::Tweens::DelayedCall(kTopHold, [this] { for (Arrow& a : top) SetLit(a, false); }, this);
    }
    if (animator->ConsumeTrigger(middleRun)) Run(middle);
    if (animator->ConsumeTrigger(bottomRun)) Run(bottom);
}

// Schedules the whole run at once. Arrow i lights at 0.15i and goes dark 0.3 seconds later: 0 to
// 0.3, 0.15 to 0.45, 0.3 to 0.6, so neighbours overlap.
void ArrowSignLights::Run(Arrow (&row)[kRowArrows]) {
    for (int i = 0; i < kRowArrows; ++i) {
        // Captured by value; it points into the component's own array, which outlives this call.
        Arrow* arrow = &row[i];
        // Tied to the game object rather than the component, so a top row step, which kills by
        // component, does not name these calls.
        eng::Tweens::DelayedCall(kRunStep * static_cast<float>(i), [arrow] { SetLit(*arrow, true); }, GetGameObject());
        eng::Tweens::DelayedCall(kRunStep * static_cast<float>(i) + kRunHold, [arrow] { SetLit(*arrow, false); },
                                 GetGameObject());
    }
}
