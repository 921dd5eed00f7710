#include "simulation/UITouchHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/framework/EventCenter.h"
#include "game/CameraController.h"
#include "game/EnvironmentController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "guidance/TutorialController.h"
#include "rules/GameManager.h"
#include "simulation/GameLayers.h"
#include "simulation/EnvironmentProp.h"
#include "simulation/MovableController.h"

namespace {

bool RayFromCamera(eng::Vec2 screenPoint, eng::Ray& ray) {
    eng::Camera* camera = CameraController::MainCamera;
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screenPoint);
    return true;
}
} // namespace

void UITouchHandler::ResetStatics() {
    Enabled = false;
    CanReplay = false;
}

void UITouchHandler::Awake() {
    Enabled = false;
    CanReplay = false;
}

bool UITouchHandler::PressWinScreen(eng::Vec2 screenPoint) {
    // A won challenge level is left through its win screen's buttons only: a tap on the lot would
    // build the next main level in challenge mode.
    if (const GameManager* rules = GameManager::GetInstance(); rules && rules->gameType == E_GameType::Challenge)
        return true;
    eng::Ray ray;
    eng::RaycastHit hit;
    if (RayFromCamera(screenPoint, ray) &&
        eng::Physics::Raycast(ray, hit, eng::Physics::kInfinity, 1 << GameLayers::kWorldButtons) &&
        hit.collider->GetGameObject()->CompareTag("WorldSpaceButton")) {
        eng::EventSystem::Submit(hit.collider->GetGameObject());
        return true;
    }
    if (LevelController::Environment) LevelController::Environment->CollectCoins();
    GameController::NextLevel(true);
    return false;
}

MovableController* UITouchHandler::CarUnder(eng::Vec2 screenPoint) {
    eng::Ray ray;
    eng::RaycastHit hit;
    if (!RayFromCamera(screenPoint, ray) || !eng::Physics::Raycast(ray, hit, kCarRayLength, 1 << GameLayers::kMoveable))
        return nullptr;
    // The collider may sit on a child of the car's body.
    return hit.collider->GetGameObject()->GetComponentInParent<MovableController>();
}

void UITouchHandler::OnPointerDown(eng::PointerEventData& data) {
    if (!Enabled) return;
    if (GameController::WinStage && PressWinScreen(data.position)) return;
    if (GameController::StartStage) {
        GameController::StartGame();
        eng::Log::Info("开始游戏");
    }
    MovableController* car = CarUnder(data.position);
    if (!car || !car->IsInteractable()) return;
    // An armed magnet takes the car; the press starts no swipe.
    if (GameManager* rules = GameManager::GetInstance(); rules && rules->isUseMagnet) {
        rules->UseUMagnet(car);
        return;
    }
    isMouseDown = true;
    dragData = {car, data.position};
}

void UITouchHandler::OnDrag(eng::PointerEventData& data) {
    if (!isMouseDown) return;
    const eng::Vec2 motion = data.position - dragData.PressPosition;
    if (glm::length(motion) <= kSwipeThreshold) return;
    // A tutorial refuses a swipe the other way; the car stays picked for a later drag of this press.
    if (TutorialController::Active && !TutorialController::Approve(-motion)) return;
    isMouseDown = false;
    Swipe(dragData.Movable.Get(), motion);
}

void UITouchHandler::Swipe(MovableController* car, eng::Vec2 motion) {
    // The move is counted before the car is asked; a spent budget refuses it. The car and the
    // tutorial read the swipe against the finger's motion.
    GameManager* rules = GameManager::GetInstance();
    if (TutorialController::Active) {
        if (!TutorialController::Approve(-motion)) return;
        if ((!rules || !rules->isMoveNumOut()) && car) car->TryMove(-motion);
        TutorialController::NextStep();
        return;
    }
    if ((!rules || !rules->isMoveNumOut()) && car) car->TryMove(-motion);
    CanReplay = true;
    if (rules) rules->StopUseMagnifier();
    EventCenter::GetInstance()->EventTrigger("CarMove");
}

void UITouchHandler::OnPointerUp(eng::PointerEventData& data) {
    isMouseDown = false;
    // A tappable decoration under the finger answers, whether input is on or not.
    eng::Ray ray;
    eng::RaycastHit hit;
    if (RayFromCamera(data.position, ray) &&
        eng::Physics::Raycast(ray, hit, kPropRayLength, 1 << GameLayers::kProps))
        if (auto* prop = hit.collider->GetGameObject()->GetComponent<EnvironmentProp>()) prop->Tap();
}
