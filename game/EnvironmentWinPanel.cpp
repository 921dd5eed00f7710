/*
 * Fades the win canvas away and copies another panel's look onto this one. A pair with either side
 * missing is skipped, so partly filled panels can be copied.
 */
#include "game/EnvironmentWinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void CopySize(eng::Graphic* to, const eng::Graphic* from) {
    if (to && from) to->Rect()->SetSizeDelta(from->Rect()->SizeDelta());
}

// Only the box and the font size are taken over, not the string.
void CopyText(eng::Text* to, const eng::Text* from) {
    if (!to || !from) return;
    CopySize(to, from);
    to->fontSize = from->fontSize;
}

} // namespace

void EnvironmentWinPanel::HideWinCanvas() {
    isBouncingCoin = false;
    if (!winCanvasGroup) return;
    // The canvas stays active for the whole 0.5 second fade, because deactivating it first would
    // make it vanish at once.
    eng::Tweens::Fade(winCanvasGroup, 0, kHideDuration).OnComplete([this] {
        if (winCanvas) winCanvas->SetActive(false);
    });
}

void EnvironmentWinPanel::Init(EnvironmentWinPanel* reference) {
    if (!reference) return;
    if (winCanvas && reference->winCanvas) winCanvas->SetActive(reference->winCanvas->ActiveSelf());
    if (winCanvasRect && reference->winCanvasRect) winCanvasRect->SetSizeDelta(reference->winCanvasRect->SizeDelta());
    if (winCanvasGroup && reference->winCanvasGroup) winCanvasGroup->alpha = reference->winCanvasGroup->alpha;
    CopySize(imgCoin, reference->imgCoin);
    CopySize(imgBonus, reference->imgBonus);
    CopyText(txtCoinNum, reference->txtCoinNum);
    CopyText(txtBonus, reference->txtBonus);
    isBouncingCoin = false;
}
