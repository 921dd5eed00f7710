#pragma once
// The surroundings of the lot for one environment skin: scenery blocks, curbs, the road pieces
// with their "Road" triggers and end points, the striped parking areas and the two world-space
// panels. Lays them out for a level's size (at once or animated), blends the stripes in and out
// and answers where a road ends. World X runs 0..W and Z 0..H over the lot.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

class EnvironmentStartPanel;
class EnvironmentWinPanel;
struct Level;

namespace eng {
class Transform;
}

class EnvironmentController : public eng::Component {
public:
    // Seconds of the animated layout of NewLevelTransition.
    static constexpr float kTransitionDuration = 0.5f;

    static const int TILING_ID; // "_Tiling": (W / 3, 1, 0, 0), the stripe count along X
    static const int BLEND_ID;  // "_BlendCoef": 1 shows the lot plain, 0 the stripes fully

    // Authored with the environment model.
    eng::Transform* topEnvironment = nullptr;
    eng::Transform* rightEnvironment = nullptr;
    eng::Transform* bottomEnvironment = nullptr;
    eng::Transform* leftEnvironment = nullptr; // never moved
    eng::Transform* leftBorder = nullptr;
    eng::Transform* topBorder = nullptr;
    eng::Transform* rightBorder = nullptr;
    eng::Transform* bottomBorder = nullptr;
    eng::Transform* topRoad = nullptr;
    eng::Transform* rightRoad = nullptr;
    eng::Transform* bottomRoad = nullptr;
    eng::Transform* leftOutRoadEndPoint = nullptr;
    eng::Transform* bottomRoadEndPoint = nullptr;
    eng::Transform* rightRoadEndPoint = nullptr;
    eng::Transform* topRoadEndPoint = nullptr;
    eng::Transform* bottomParking = nullptr;
    eng::Transform* middleParking = nullptr;
    eng::Transform* topParking = nullptr;
    std::shared_ptr<eng::Material> parkingPatternMaterial;
    float blendDuration = 0.5f;
    int winAmountOfCoins = 0;

    // The panels on the same object, found when the environment is created.
    ::EnvironmentWinPanel* EnvironmentWinPanel = nullptr;
    ::EnvironmentStartPanel* EnvironmentStartPanel = nullptr;

    // The level controller's pointer to this lot goes with it.
    ~EnvironmentController() override;
    void Awake() override;

    // Lays the lot out for the level at once; clear also resets the start panel and shows the lot plain.
    void Init(const Level* level, bool clear);
    // Takes over the layout and panel state of another environment (a skin change on the start or
    // win screen).
    void Init(EnvironmentController* reference);
    // Animates the layout to the level's size and blends the stripes in.
    void NewLevelTransition(const Level* level);
    // Fades the start panel out and blends the stripes in.
    void FirstTap();
    // Drives "_BlendCoef" from initial to final over blendDuration, starting a frame after it starts.
    eng::Routine BlendSequence(float initial, float final);
    // The end point of a road piece; any transform that is none of the three pieces gets the left one.
    eng::Vec3 GetFinishPosition(eng::Transform* road) const;
    void CollectCoins();
    void ShowStartPanel();

private:
    struct Target;
    // Where every moving part goes for the level; the middle parking area reaches middleOverlap
    // past its neighbours.
    std::vector<Target> LayoutTargets(const Level& level, float middleOverlap) const;
    void SetTiling(const Level& level);
    void SetBlend(float value);
};
