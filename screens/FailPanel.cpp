/*
 * Answers a refused move with extra moves or by giving the level up. Init keeps which budget ran
 * out, and AddMoves raises that one alone. Both buttons do nothing while closing_ is set, so a
 * second press then neither grants moves again nor fails the level twice.
 */
#include "screens/FailPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameAudioController.h"
#include "guidance/TipDataManager.h"
#include "rules/GameManager.h"
#include "simulation/Amburlance.h"

void FailPanel::Start() {
    if (btnAds) btnAds->onClick.AddListener(*this, [this] { AddMoves(); });
    if (btncontinue) btncontinue->onClick.AddListener(*this, [this] { GiveUp(); });
    HideAtOnce();
}

void FailPanel::Init(E_FailType failType) {
    // Kept before the label is checked, because AddMoves needs the reason even on a panel without
    // a text.
    type = failType;
    if (!txtContent) return;
    switch (failType) {
    case E_FailType::MoveNumOut:
        txtContent->text = "Out of moves!";
        break;
    case E_FailType::AmburlanceMoveNum:
        txtContent->text = "Failed to save the Ambulance!";
        break;
    }
}

void FailPanel::AddMoves() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    if (GameManager* rules = GameManager::GetInstance()) {
        if (type == E_FailType::AmburlanceMoveNum) {
            rules->canAmburlanceMoveNum += kExtraMoves;
            if (rules->amburlanceCar) rules->amburlanceCar->ResetMoveNum();
        } else if (type == E_FailType::MoveNumOut) {
            rules->canMoveNum += kExtraMoves;
        }
    }
    // After the grant, so that it works with the raised budget.
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->UpdateMoveNum();
    HideMe();
}

void FailPanel::GiveUp() {
    if (closing_) return;
    GameAudioController::PlayButtonAudio();
    if (GameManager* rules = GameManager::GetInstance()) rules->GameFail();
    HideMe();
}
