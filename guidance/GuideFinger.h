#pragma once
// A pointing finger of the guidance layer. A CarMove finger removes itself after destroyTime
// seconds or with the next handled swipe ("CarMove"); a ButtonClick finger stays until a button
// raises "ButtonClick". Removing a CarMove finger also takes the tip banner away.
#include <vector>

#include "engine/core/Component.h"
#include "foundation/framework/EventConnection.h"

enum class GuideType { CarMove = 0, ButtonClick = 1 };

class GuideFinger : public eng::Component {
public:
    GuideType guideType = GuideType::CarMove;
    float destroyTime = 5; // seconds left, counted down unless the type is ButtonClick

    // Stores the type and removes the finger on that type's event.
    void Init(GuideType type);
    // Deactivates the finger and destroys its object.
    void Destroy();

    // The fingers in the scene, oldest first.
    static const std::vector<GuideFinger*>& Shown() { return shown_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static inline std::vector<GuideFinger*> shown_;
    EventConnection dismissal_; // the handler of the type's event
    bool destroying_ = false;
};
