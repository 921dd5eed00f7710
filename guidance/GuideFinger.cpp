/*
 * Runs the life of a pointing finger, from joining the shown list in Awake to its removal. The
 * type's event and the timer both lead to Destroy, while OnDestroy does the cleanup, however the
 * object came to go.
 */
#include "guidance/GuideFinger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "foundation/framework/EventCenter.h"
#include "guidance/TipDataManager.h"

namespace {

eng::StaticReset g_reset{&GuideFinger::ResetStatics};

const char* EventOf(GuideType type) { return type == GuideType::ButtonClick ? "ButtonClick" : "CarMove"; }

} // namespace

void GuideFinger::ResetStatics() { shown_.clear(); }

void GuideFinger::Awake() { shown_.push_back(this); }

void GuideFinger::Init(GuideType type) {
    guideType = type;
    dismissal_ = EventCenter::GetInstance()->AddEventListener(EventOf(type), this, &GuideFinger::Destroy);
}

void GuideFinger::Update() {
    if (guideType == GuideType::ButtonClick) return;
    destroyTime -= eng::Time::deltaTime;
    if (destroyTime <= 0) Destroy();
}

void GuideFinger::Destroy() {
    // The event and the timer may both fire before the object is gone; only the first counts.
    if (destroying_) return;
    destroying_ = true;
    GetGameObject()->SetActive(false);
    eng::GameObject::Destroy(GetGameObject());
}

void GuideFinger::OnDestroy() {
    std::erase(shown_, this);
    // Ends the subscription, which calls into this object.
    dismissal_.Disconnect();
    if (guideType == GuideType::CarMove)
        if (TipDataManager* tips = TipDataManager::GetInstance()) tips->Docancel();
}
