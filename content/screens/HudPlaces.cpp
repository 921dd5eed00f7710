#include "content/screens/HudPlaces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/HudBands.h"

namespace {

void Place(eng::RectTransform* rect, const Layout& l) {
    rect->SetAnchors(l.anchorMin, l.anchorMax);
    rect->SetPivot(l.pivot);
    rect->SetSizeDelta(l.size);
    rect->SetAnchoredPosition(l.position);
}

} // namespace

HudPlaces* HudPlaces::Of(eng::GameObject* canvas) {
    if (HudPlaces* places = canvas->GetComponent<HudPlaces>()) return places;
    return canvas->AddComponent<HudPlaces>();
}

void HudPlaces::Add(eng::GameObject* widget, const Layout& landscape, float landscapeScale) {
    auto* rect = widget->GetComponent<eng::RectTransform>();
    if (!rect) return;
    const Layout portrait{rect->AnchorMin(), rect->AnchorMax(), rect->Pivot(), rect->SizeDelta(), rect->AnchoredPosition()};
    entries_.push_back({rect, portrait, landscape, widget->GetTransform().LocalScale().x, landscapeScale});
    if (shown_ && landscape_) Show(true);
}

// After the frame's own updates, so that a turned screen shows its new arrangement in this frame.
void HudPlaces::LateUpdate() {
    const bool landscape = LandscapeHud();
    if (!shown_ || landscape != landscape_) Show(landscape);
}

void HudPlaces::Show(bool landscape) {
    for (const Entry& entry : entries_) {
        Place(entry.rect, landscape ? entry.landscape : entry.portrait);
        // Only a widget that changes its size between the shapes: the others' scale is theirs.
        if (entry.landscapeScale != entry.portraitScale) {
            const float scale = landscape ? entry.landscapeScale : entry.portraitScale;
            entry.rect->GetTransform()->SetLocalScale(eng::Vec3(scale, scale, 1));
        }
    }
    shown_ = true;
    landscape_ = landscape;
}
