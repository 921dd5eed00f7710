/*
 * Makes the shared parts of a pop-up, from the dimmed root to the panel in its middle and the
 * tinted shine on that panel.
 */
#include "content/screens/PopupFrame.h"

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

constexpr eng::Color kDimColor{0, 0, 0, 0.6f};
constexpr eng::Color kShineColor{1, 0.88f, 0.35f, 0.5f};

} // namespace

eng::GameObject* AddPopupRoot(eng::GameObject* canvas, const std::string& name) {
    eng::GameObject* root = AddRect(canvas, name, kFullScreen);
    // The image keeps its default press handling, unlike the shine below, because the dimmer has
    // to stop presses from reaching the game.
    root->AddComponent<eng::Image>()->color = kDimColor;
    return root;
}

eng::GameObject* AddPopupFrame(eng::GameObject* root, eng::Vec2 size) {
    return kit::AddPanel(root, "frame", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0}}, kit::kPanelColor);
}

eng::GameObject* AddShine(eng::GameObject* frame, eng::Vec2 position, float size) {
    eng::GameObject* shine = AddRect(frame, "shineLight", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size}, position});
    auto* image = shine->AddComponent<eng::Image>();
    image->sprite = kit::kShineSprite;
    image->color = kShineColor;
    // Purely decorative and larger than what it frames, so it is kept out of the press test.
    image->raycastTarget = false;
    return shine;
}
