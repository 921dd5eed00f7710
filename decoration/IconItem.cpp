/*
 * Fits a floating icon to the shape of its picture and makes it grow in when shown.
 */
#include "decoration/IconItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void IconItem::InitImageSize(const std::string& sprite) {
    if (!imageIcon) return;
    imageIcon->sprite = sprite;
    const eng::Sprite* picture = eng::Resources::Load<eng::Sprite>(sprite);
    // A picture that cannot be loaded counts as 1 by 1, which gives a square.
    const float w = picture ? static_cast<float>(picture->size.x) : 1;
    const float h = picture ? static_cast<float>(picture->size.y) : 1;
    if (w <= 0 || h <= 0) return;
    const float r = w / h;
    // A 200 by 100 picture has r = 2 and becomes 0.25 by 0.125; a 100 by 200 one has r = 0.5 and
    // becomes 0.125 by 0.25.
    imageIcon->Rect()->SetSizeDelta(w > h ? eng::Vec2(kImageSide, kImageSide / r) : eng::Vec2(kImageSide * r, kImageSide));
}

void IconItem::PopIn() {
    eng::Transform* t = GetTransform();
    eng::Tweens::Kill(t);
    t->SetLocalScale(eng::Vec3(0));
    eng::Tweens::Scale(t, 1.0f, 0.25f).SetEase(eng::Ease::Linear);
}
