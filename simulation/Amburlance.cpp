#include "simulation/Amburlance.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "game/LevelController.h"
#include "level/Level.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"

void Amburlance::Init() {
    ShowBudget();
    isArrive = false;
    isOutNum = false;
    if (GameManager* rules = GameManager::GetInstance()) rules->amburlanceCar = this;
}

void Amburlance::ResetMoveNum() { ShowBudget(); }

// The rules set the budget from the level before the cars are placed; a lot without rules shows
// the level's budget.
void Amburlance::ShowBudget() {
    const Level* level = LevelController::CurrentLevel;
    maxNum = level ? level->EscortCarMoveNum : 0;
    const GameManager* rules = GameManager::GetInstance();
    canmoveNum = rules ? rules->canAmburlanceMoveNum : maxNum;
    ShowMoveNum();
}

void Amburlance::UpdateMoveNum(int) {
    if (isArrive || canmoveNum <= 0) return;
    --canmoveNum;
    ShowMoveNum();
}

// A budget of 0 has no fraction to show; the badge then stays empty.
void Amburlance::ShowMoveNum() {
    fill_ = maxNum > 0 ? static_cast<float>(canmoveNum) / static_cast<float>(maxNum) : 0.0f;
    if (imageProcess) imageProcess->SetFillAmount(fill_);
    if (txtMoveNum) txtMoveNum->text = std::to_string(canmoveNum);
}

void Amburlance::OnEnable() {
    moveNumConnection_ = EventCenter::GetInstance()->AddEventListener("MoveNum", this, &Amburlance::UpdateMoveNum);
}

void Amburlance::OnDisable() {
    moveNumConnection_.Disconnect();
}

void Amburlance::Start() {
    if (!countUI) return;
    if (eng::Canvas* canvas = countUI->GetComponent<eng::Canvas>()) canvas->worldCamera = eng::Camera::main();
}

// After the camera has moved this frame, so that the badge never lags a frame behind a swing.
void Amburlance::LateUpdate() {
    const CameraManager* cameras = CameraManager::GetInstance();
    const eng::Camera* camera = cameras ? cameras->GameMainCamera : nullptr;
    if (countUI && camera) countUI->GetTransform().SetRotation(camera->GetTransform()->Rotation());
}
