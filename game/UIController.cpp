/*
 * Writes the level label and fades the screen in from black through static references, so callers
 * need no object of the class. Without a label the text calls change nothing on screen.
 */
#include "game/UIController.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameUIController.h"

namespace {
void SetLabel(const std::string& text) {
    if (UIController::gameUI && UIController::gameUI->levelText) UIController::gameUI->levelText->text = text;
}
} // namespace

void UIController::ResetStatics() {
    instance = nullptr;
    blackFadePanel = {};
    blackFadeCanvas = {};
    gameUI = nullptr;
}

void UIController::SetLevel(int level) {
    // Widened before 1 is added, so the largest int does not overflow; level 0 reads "LEVEL 1".
    const std::string text = "LEVEL " + std::to_string(static_cast<int64_t>(level) + 1);
    SetLabel(text);
    eng::Log::Info(text);
}

void UIController::SetChallengeLevel(int level) { SetLabel("Challenge " + std::to_string(level + 1)); }

UIController::~UIController() {
    if (instance == this) instance = nullptr;
}

void UIController::Start() {
    instance = this;
    if (!blackFadeCanvas || !blackFadePanel) return;
    blackFadeCanvas->SetEnabled(true);
    blackFadePanel->color = eng::Color{0, 0, 0, 1};
    eng::Tweens::Fade(blackFadePanel.Get(), 0, kFadeDuration).OnComplete([] {
        // Checked again, as the canvas may have gone during the fade.
        if (blackFadeCanvas) blackFadeCanvas->SetEnabled(false);
    });
}
