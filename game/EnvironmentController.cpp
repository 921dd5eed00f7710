/*
 * Arranges the scenery, curbs, roads and parking areas round a lot of the level's size and blends
 * the parking pattern. LayoutTargets turns the size into a list of part, channel and value; Init
 * applies that list at once, while NewLevelTransition tweens towards it. The other Init computes
 * nothing and copies the state of a second environment. Tiling and blend are written to the shared
 * parkingPatternMaterial, with BlendSequence changing the blend over several frames. Awake has to
 * run before the panels are used, because it looks them up.
 */
#include "game/EnvironmentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/EnvironmentStartPanel.h"
#include "game/EnvironmentWinPanel.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/Level.h"

using eng::Vec3;

const int EnvironmentController::TILING_ID = eng::Shader::PropertyToID("_Tiling");
const int EnvironmentController::BLEND_ID = eng::Shader::PropertyToID("_BlendCoef");

namespace {

// The middle parking area reaches a little past its neighbours so that no seam shows.
constexpr float kMiddleOverlapInit = 0.04f;
constexpr float kMiddleOverlapTransition = 0.05f;

// Curbs are placed in their parent's frame and the other parts in world space, so a target must
// say which position it means.
enum class Channel { Position, LocalPosition, LocalScale };

// A curb keeps its distance from the edge and is centred along it (axis of its parent's frame).
Vec3 CentredAlong(const eng::Transform* border, int axis, float centre) {
    // Starting from the present local position preserves the coordinate on the remaining axis,
    // which is the curb's distance from the edge.
    Vec3 p = border->LocalPosition();
    p.y = 0;
    p[axis] = centre;
    return p;
}

// An unset point yields the world origin.
eng::Vec3 PositionOf(const eng::Transform* point) { return point ? point->Position() : Vec3(0); }

} // namespace

// One property of one part and the value it should reach; a part that is both moved and scaled has
// two targets. Apply and Animate use part unchecked, so it must not be null.
struct EnvironmentController::Target {
    eng::Transform* part;
    Channel channel;
    Vec3 value;

    void Apply() const {
        switch (channel) {
        case Channel::Position: part->SetPosition(value); break;
        case Channel::LocalPosition: part->SetLocalPosition(value); break;
        case Channel::LocalScale: part->SetLocalScale(value); break;
        }
    }

    // Starts the tween and returns at once; the part arrives after kTransitionDuration.
    void Animate() const {
        eng::Tween tween;
        switch (channel) {
        case Channel::Position: tween = eng::Tweens::Move(part, value, kTransitionDuration); break;
        case Channel::LocalPosition: tween = eng::Tweens::LocalMove(part, value, kTransitionDuration); break;
        case Channel::LocalScale: tween = eng::Tweens::Scale(part, value, kTransitionDuration); break;
        }
        tween.SetEase(eng::Ease::SineInOut);
    }
};

// Computes the resting place of each part from the lot's width w and depth h, without moving
// anything. Curb targets read the curb's present position, so the list belongs to the moment it is
// built.
std::vector<EnvironmentController::Target> EnvironmentController::LayoutTargets(const Level& level,
                                                                                 float middleOverlap) const {
    const float w = static_cast<float>(level.size.x);
    const float h = static_cast<float>(level.size.y);
    // The outer parking areas are placed at 4.75 and h - 4.75, which leaves h - 9.5 between them.
    // With h = 12 and an overlap of 0.04 the depth is 2.54. Below 10 the gap is gone, and h = 9
    // would give a negative depth, so only the overlap remains.
    const float middleDepth = h >= 10 ? h - 9.5f + middleOverlap : middleOverlap;
    constexpr int X = 0, Z = 2;

    std::vector<Target> all = {
        {topEnvironment, Channel::Position, {0, 0, h + 5}},
        {rightEnvironment, Channel::Position, {w + 5, 0, h}},
        {bottomEnvironment, Channel::Position, {w, 0, -5}},
        {leftBorder, Channel::LocalPosition, leftBorder ? CentredAlong(leftBorder, Z, h / 2) : Vec3(0)},
        {leftBorder, Channel::LocalScale, {h - 1.5f, 1, 1}},
        {topBorder, Channel::LocalPosition, topBorder ? CentredAlong(topBorder, X, w / 2) : Vec3(0)},
        {topBorder, Channel::LocalScale, {w - 1.5f, 1, 1}},
        {rightBorder, Channel::LocalPosition, rightBorder ? CentredAlong(rightBorder, Z, h / 2) : Vec3(0)},
        {rightBorder, Channel::LocalScale, {h - 1.5f, 1, 1}},
        // The bottom curb's frame turns its Z axis along the bottom edge.
        {bottomBorder, Channel::LocalPosition, bottomBorder ? CentredAlong(bottomBorder, Z, w / 2) : Vec3(0)},
        {bottomBorder, Channel::LocalScale, {w - 1.5f, 1, 1}},
        {topRoad, Channel::Position, {-0.25f, 0, h + 0.25f}},
        {rightRoad, Channel::Position, {w + 0.25f, 0, h + 0.25f}},
        {bottomRoad, Channel::Position, {w + 0.25f, 0, -0.25f}},
        {bottomParking, Channel::Position, {w + 0.25f, 0, 4.75f}},
        {bottomParking, Channel::LocalScale, {w + 0.5f, 1, 5}},
        {middleParking, Channel::Position, {-0.25f, 0.01f, 4.73f}},
        {middleParking, Channel::LocalScale, {w + 0.5f, 1, middleDepth}},
        {topParking, Channel::Position, {-0.25f, 0, h - 5 + 0.25f}},
        {topParking, Channel::LocalScale, {w + 0.5f, 1, 5}},
    };
    // Unset parts are dropped only after the list is built, which is why the curb entries above
    // test their pointers before reading a position.
    std::erase_if(all, [](const Target& t) { return t.part == nullptr; });
    return all;
}

EnvironmentController::~EnvironmentController() {
    // Clears the class-level pointer only if it still names this object, so an environment that
    // has since taken its place stays registered.
    if (LevelController::Environment == this) LevelController::Environment = nullptr;
}

void EnvironmentController::Awake() {
    // The leading :: picks the panel types, since the members of the same names hide them here.
    // Either lookup may find nothing, so later uses test the pointers.
    EnvironmentWinPanel = GetGameObject()->GetComponent<::EnvironmentWinPanel>();
    EnvironmentStartPanel = GetGameObject()->GetComponent<::EnvironmentStartPanel>();
}

// Places everything for the level without animation. With clear set, the start panel is prepared
// and the blend is 1, the value from which FirstTap fades; otherwise the blend is 0 straight away.
// A null level changes nothing.
void EnvironmentController::Init(const Level* level, bool clear) {
    if (!level) return;
    for (const Target& t : LayoutTargets(*level, kMiddleOverlapInit)) t.Apply();
    SetTiling(*level);
    if (clear) {
        if (EnvironmentStartPanel) EnvironmentStartPanel->Init(level);
        SetBlend(1);
    } else {
        SetBlend(0);
    }
}

// Takes over the reference's state as it is now, so values are copied half-way if its tweens are
// still running. A part missing on either side is skipped.
void EnvironmentController::Init(EnvironmentController* reference) {
    if (!reference) return;
    auto copyLocal = [](eng::Transform* to, const eng::Transform* from) {
        if (!to || !from) return;
        to->SetLocalPosition(from->LocalPosition());
        to->SetLocalScale(from->LocalScale());
    };
    copyLocal(leftBorder, reference->leftBorder);
    copyLocal(topBorder, reference->topBorder);
    copyLocal(rightBorder, reference->rightBorder);
    copyLocal(bottomBorder, reference->bottomBorder);

    auto copyPlaced = [](eng::Transform* to, const eng::Transform* from) {
        if (!to || !from) return;
        to->SetPosition(from->Position());
        to->SetLocalScale(from->LocalScale());
    };
    copyPlaced(bottomParking, reference->bottomParking);
    copyPlaced(middleParking, reference->middleParking);
    copyPlaced(topParking, reference->topParking);
    if (parkingPatternMaterial && reference->parkingPatternMaterial) {
        parkingPatternMaterial->SetVector(TILING_ID, reference->parkingPatternMaterial->GetVector(TILING_ID));
        parkingPatternMaterial->SetFloat(BLEND_ID, reference->parkingPatternMaterial->GetFloat(BLEND_ID));
    }

    auto copyPosition = [](eng::Transform* to, const eng::Transform* from) {
        if (to && from) to->SetPosition(from->Position());
    };
    copyPosition(topEnvironment, reference->topEnvironment);
    copyPosition(rightEnvironment, reference->rightEnvironment);
    copyPosition(bottomEnvironment, reference->bottomEnvironment);
    copyPosition(topRoad, reference->topRoad);
    copyPosition(rightRoad, reference->rightRoad);
    copyPosition(bottomRoad, reference->bottomRoad);

    // Carried over so that CollectCoins here pays the same amount as the reference would.
    winAmountOfCoins = reference->winAmountOfCoins;
    if (EnvironmentStartPanel) EnvironmentStartPanel->Init(reference->EnvironmentStartPanel);
    if (EnvironmentWinPanel) EnvironmentWinPanel->Init(reference->EnvironmentWinPanel);
}

// Parts glide to the new layout while the tiling jumps to its new value at once; the blend runs
// from 1 to 0 alongside.
void EnvironmentController::NewLevelTransition(const Level* level) {
    if (!level) return;
    for (const Target& t : LayoutTargets(*level, kMiddleOverlapTransition)) t.Animate();
    SetTiling(*level);
    StartRoutine(BlendSequence(1, 0));
}

void EnvironmentController::FirstTap() {
    // The panel's fade and the pattern's blend both last blendDuration, so they go together.
    if (EnvironmentStartPanel && EnvironmentStartPanel->startCanvasGroup)
        eng::Tweens::Fade(EnvironmentStartPanel->startCanvasGroup, 0, blendDuration);
    StartRoutine(BlendSequence(1, 0));
}

// Moves the blend linearly from initial to final, one step per frame, after waiting a frame. Going
// from 1 to 0, it stands at 0.5 when half of blendDuration has passed.
eng::Routine EnvironmentController::BlendSequence(float initial, float final) {
    float time = 0;
    co_await eng::Wait::Frame();
    while (true) {
        time += eng::Time::deltaTime;
        // Tested before the division below, so a zero blendDuration ends here, and the last value
        // set is exactly final rather than a near miss.
        if (time >= blendDuration) {
            SetBlend(final);
            co_return;
        }
        SetBlend(initial + (final - initial) * time / blendDuration);
        co_await eng::Wait::Frame();
    }
}

eng::Vec3 EnvironmentController::GetFinishPosition(eng::Transform* road) const {
    // Roads are told apart by pointer. Testing road first keeps a null argument from matching a
    // road member that is unset; null and unknown roads fall through to the left exit.
    if (road && road == bottomRoad) return PositionOf(bottomRoadEndPoint);
    if (road && road == rightRoad) return PositionOf(rightRoadEndPoint);
    if (road && road == topRoad) return PositionOf(topRoadEndPoint);
    return PositionOf(leftOutRoadEndPoint);
}

void EnvironmentController::CollectCoins() { GameController::CollectCoins(winAmountOfCoins); }

void EnvironmentController::ShowStartPanel() {
    if (EnvironmentStartPanel) EnvironmentStartPanel->ShowStartPanel();
}

void EnvironmentController::SetTiling(const Level& level) {
    // The width is divided in whole numbers before the cast, so the pattern repeats a whole number
    // of times: a width of 8 gives 2.
    if (parkingPatternMaterial)
        parkingPatternMaterial->SetVector(TILING_ID, {static_cast<float>(level.size.x / 3), 1, 0, 0});
}

void EnvironmentController::SetBlend(float value) {
    if (parkingPatternMaterial) parkingPatternMaterial->SetFloat(BLEND_ID, value);
}
