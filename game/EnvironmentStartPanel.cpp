/*
 * Sizes the tap panel to a level and runs the label's animation as a chain: a pop-in tween, a
 * half-length shrink, then a routine that repeats growing and shrinking. IsShown gates each link,
 * so hiding the canvas ends the chain without a separate stop call. The other Init copies a
 * panel's look and joins the chain at the breathing step.
 */
#include "game/EnvironmentStartPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Level.h"
#include "simulation/UITouchHandler.h"

namespace {

// The label's font fills its box: 126 points for a box 200 units high.
int FontSizeFor(float boxHeight) { return static_cast<int>(boxHeight / 200 * 126); }

} // namespace

void EnvironmentStartPanel::Init(const Level* level) {
    if (!level) return;
    const float w = static_cast<float>(level->size.x);
    const float h = static_cast<float>(level->size.y);
    if (startCanvasGroup) startCanvasGroup->alpha = 1;
    if (startCanvasRect) startCanvasRect->SetSizeDelta({w * kUnitsPerCell, h * kUnitsPerCell});
    if (!tapToPlayText) return;
    const float m = std::min(w, h);
    eng::RectTransform* box = tapToPlayText->Rect();
    // For a lot of 5 by 8 the canvas is 500 by 800 and the label box 500 by 100, which gives a
    // font size of 100 / 200 * 126 = 63.
    box->SetSizeDelta({m * 100, m * 20});
    tapToPlayText->fontSize = FontSizeFor(box->SizeDelta().y);
}

void EnvironmentStartPanel::Init(EnvironmentStartPanel* reference) {
    if (!reference) return;
    if (startCanvas && reference->startCanvas) startCanvas->SetActive(reference->startCanvas->ActiveSelf());
    if (startCanvasRect && reference->startCanvasRect)
        startCanvasRect->SetSizeDelta(reference->startCanvasRect->SizeDelta());
    if (startCanvasGroup && reference->startCanvasGroup) startCanvasGroup->alpha = reference->startCanvasGroup->alpha;
    if (tapToPlayText && reference->tapToPlayText) {
        tapToPlayText->Rect()->SetSizeDelta(reference->tapToPlayText->Rect()->SizeDelta());
        tapToPlayText->fontSize = reference->tapToPlayText->fontSize;
    }
    // Tweens and routine aren't copied from the reference, so a visible panel has to start its own
    // loop.
    if (IsShown()) StartBreathing();
}

void EnvironmentStartPanel::ShowStartPanel() {
    if (!startCanvas || !tapToPlayText) return;
    startCanvas->SetActive(true);
    eng::Transform* label = tapToPlayText->GetTransform();
    // Both must go before the scale is zeroed: a running tween would overwrite it, and the loop
    // would start new tweens against the pop-in.
    eng::Tweens::Kill(label);
    breathing_.Stop();
    label->SetLocalScale(eng::Vec3(0));
    UITouchHandler::Enabled = true;
    eng::Tweens::Scale(label, 1, kAppearDuration).SetEase(eng::Ease::BackOut).OnComplete([this, label] {
        if (!IsShown()) return;
        eng::Tweens::Scale(label, shrinkageScale, shrinkageDuration / 2)
            .SetEase(eng::Ease::SineOut)
            .OnComplete([this] {
                if (IsShown()) StartBreathing();
            });
    });
}

bool EnvironmentStartPanel::IsShown() const { return startCanvas && startCanvas->ActiveInHierarchy(); }

void EnvironmentStartPanel::StartBreathing() {
    breathing_.Stop();
    breathing_ = StartRoutine(BreathingLoop());
}

eng::Routine EnvironmentStartPanel::BreathingLoop() {
    while (IsShown() && tapToPlayText) {
        eng::Transform* label = tapToPlayText->GetTransform();
        eng::Tweens::Scale(label, growthScale, growthDuration).SetEase(growthEasing);
        // Each wait equals its tween's duration, so the two scales never overlap. Visibility is
        // tested once per cycle, every 1.2 seconds with the default durations.
        co_await eng::Wait::Seconds(growthDuration);
        eng::Tweens::Scale(label, shrinkageScale, shrinkageDuration).SetEase(shrinkageEasing);
        co_await eng::Wait::Seconds(shrinkageDuration);
    }
}
