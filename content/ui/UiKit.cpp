/*
 * Builds the interface's shared pieces: panels, buttons, icons, badges and titles, as small trees
 * of objects with images and texts. RegisterKitContent gives the engine a maker for each sprite,
 * and the builders refer to those sprites by name. Buttons and titles also get a small component
 * whose LateUpdate keeps the dependent parts in step: the face with the press, the shadow and
 * plate with the label. Callers can therefore change a returned button or label directly. The
 * child names "face" and "icon" are a contract between the builders and the lookups FaceOf and
 * IconOf.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "content/ui/ShapeRaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kit {
namespace {

using eng::Vec2;

constexpr int kRoundPixels = 96;
// Must cover the whole corner curve: one pixel of margin plus a radius of 0.375 * 96 = 36 makes
// 37, within 40. That leaves 16 pixels in the middle to stretch.
constexpr float kRoundBorder = 40;  // pixels of the corner kept at their size
constexpr int kShadowPixels = 128;
constexpr float kShadowBorder = 56;
constexpr eng::Color kShadowColor{0.1f, 0.08f, 0.2f, 0.32f};
constexpr eng::Color kTitleShadow{0.1f, 0.08f, 0.2f, 0.45f};

eng::Sprite RoundSprite() {
    ShapeRaster r(kRoundPixels, kRoundPixels);
    const float pixel = 1.0f / kRoundPixels;
    // The one-pixel margin leaves room for the soft edge, which would otherwise be cut at the
    // sprite's border.
    r.Fill([&](Vec2 p) { return shape::Box(p, {0.5f, 0.5f}, Vec2(0.5f - pixel), 0.375f); }, kWhite);
    eng::Sprite sprite = r.ToSprite(kRoundSprite);
    sprite.border = eng::Vec4(kRoundBorder);
    return sprite;
}

// The shadow fills the sprite less its reach, so a shadow image kShadowReach larger than its
// panel on every side has its densest part under the panel's edge.
eng::Sprite ShadowSprite() {
    ShapeRaster r(kShadowPixels, kShadowPixels);
    const float reach = kShadowReach / kShadowPixels;
    // The feather is centred on the shape's edge, so it reaches 0.8 of reach outwards and has
    // faded out before the sprite ends.
    r.Fill([&](Vec2 p) { return shape::Box(p, {0.5f, 0.5f}, Vec2(0.5f - reach), 0.3f); }, {1, 1, 1, 1}, 1.6f * reach);
    eng::Sprite sprite = r.ToSprite(kShadowSprite);
    sprite.border = eng::Vec4(kShadowBorder);
    return sprite;
}

eng::Sprite CircleSprite() {
    ShapeRaster r(kIconPixels, kIconPixels);
    r.Fill([](Vec2 p) { return shape::Circle(p, {0.5f, 0.5f}, 0.5f - 1.0f / kIconPixels); }, kWhite);
    return r.ToSprite(kCircleSprite);
}

eng::Sprite RingSprite() {
    ShapeRaster r(kIconPixels, kIconPixels);
    const float pixel = 1.0f / kIconPixels;
    r.Fill([&](Vec2 p) { return shape::Circle(p, {0.5f, 0.5f}, 0.5f - pixel); }, kWhite);
    // Leaves a band from kRingWidth inside the picture's edge to one pixel inside it.
    r.Erase([&](Vec2 p) { return shape::Circle(p, {0.5f, 0.5f}, 0.5f - kRingWidth); });
    return r.ToSprite(kRingSprite);
}

eng::Sprite ShineSprite() {
    ShapeRaster r(2 * kIconPixels, 2 * kIconPixels);
    const Vec2 centre(0.5f, 0.5f);
    for (int ray = 0; ray < 12; ++ray) {
        // Rays are 30 degrees apart and 7 to either side, so each is 14 degrees wide with a gap of
        // 16.
        const float a = static_cast<float>(ray) * 30 * eng::kDeg2Rad, spread = 7 * eng::kDeg2Rad;
        auto at = [&](float angle) { return centre + 0.5f * Vec2(std::cos(angle), std::sin(angle)); };
        const std::vector<Vec2> wedge = {centre, at(a - spread), at(a + spread)};
        r.Fill([&](Vec2 p) { return shape::Polygon(p, wedge); }, {1, 1, 1, 0.8f});
    }
    // Brightest at the middle, gone at the rim.
    r.Fill([&](Vec2 p) { return shape::Circle(p, centre, 0.12f); }, {1, 1, 1, 0.8f}, 0.25f);
    // This distance is negative beyond radius 0.5, so the erase takes away what lies outside the
    // circle, not what is in it.
    r.Erase([&](Vec2 p) { return 0.5f - glm::length(p - centre); });
    eng::Sprite sprite = r.ToSprite(kShineSprite);
    return sprite;
}

// Each picture is drawn when it is first shown, once per run: every world gets a copy of it.
// Most icons never show on the first screens, so a start draws only those that do.
std::function<eng::Sprite()> DrawnOnce(std::function<eng::Sprite()> draw) {
    // Held through a shared pointer so that copies of the returned function share one picture; an
    // optional stored in the lambda itself would be drawn again for each copy.
    auto drawn = std::make_shared<std::optional<eng::Sprite>>();
    return [draw = std::move(draw), drawn] {
        if (!*drawn) *drawn = draw();
        return **drawn;
    };
}

eng::Image* AddImage(eng::GameObject* o, const char* sprite, eng::Color color, bool sliced) {
    auto* image = o->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    if (sliced) image->type = eng::ImageType::Sliced;
    return image;
}

// The lip, the face on it and the pressed look; the face is returned through face.
eng::Button* AddButtonBody(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color,
                           const char* sprite, eng::GameObject*& face) {
    eng::GameObject* o = AddRect(parent, name, l);
    // Compares the text, not the pointers. The round sprite is sliced to keep its corners; the
    // circle is scaled whole.
    const bool sliced = sprite == std::string(kRoundSprite);
    AddImage(o, sprite, Shade(color, 0.72f), sliced);
    // Shorter by kLip and raised by half of it, the face meets the top of the button and leaves
    // kLip of the darker image showing below. PressedLook uses the same raised position.
    face = AddRect(o, "face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kLip}, {0, kLip / 2}});
    eng::Image* faceImage = AddImage(face, sprite, color, sliced);
    // The root's image takes the pointer instead, so the area that can be pressed stays put while
    // the face moves.
    faceImage->raycastTarget = false;
    auto* button = o->AddComponent<eng::Button>();
    button->transition = eng::ButtonTransition::ColorTint;
    button->colors.pressedColor = {0.88f, 0.88f, 0.88f, 1};
    // The tint goes to the face; the lip keeps its colour.
    button->SetTargetGraphic(faceImage);
    auto* look = o->AddComponent<PressedLook>();
    look->button = button;
    look->face = face->GetComponent<eng::RectTransform>();
    return button;
}

} // namespace

void RegisterKitContent() {
    // The makers live for the whole run, so that a later world finds the pictures drawn.
    static const std::vector<std::pair<std::string, std::function<eng::Sprite()>>> makers = [] {
        std::vector<std::pair<std::string, std::function<eng::Sprite()>>> all = {
            {kRoundSprite, DrawnOnce(&RoundSprite)},
            {kShadowSprite, DrawnOnce(&ShadowSprite)},
            {kCircleSprite, DrawnOnce(&CircleSprite)},
            {kRingSprite, DrawnOnce(&RingSprite)},
            {kShineSprite, DrawnOnce(&ShineSprite)}};
        for (int i = 0; i < kIconCount; ++i) {
            const Icon icon = static_cast<Icon>(i);
            // The icon is captured by value because the maker runs long after the loop has ended.
            all.emplace_back(IconSprite(icon), DrawnOnce([icon] { return DrawIcon(icon, kIconPixels); }));
        }
        return all;
    }();
    // Runs on each call, while the list above is built on the first one alone.
    for (const auto& [name, make] : makers) eng::Resources::RegisterSprite(name, make);
}

// Up to 1 the factor scales towards black, above 1 it mixes towards white, and alpha is kept. A
// channel of 0.5 becomes 0.36 at 0.72 and 0.6 at 1.2; from 2 upwards the result is white.
eng::Color Shade(eng::Color c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = std::min(factor - 1, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

eng::Image* AddRounded(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color) {
    return AddImage(AddRect(parent, name, l), kRoundSprite, color, true);
}

eng::GameObject* AddPanel(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color) {
    eng::GameObject* panel = AddRect(parent, name, l);
    // Stretched over the panel, larger by kShadowReach on every side to match the margin in
    // ShadowSprite, and moved down by kShadowDrop.
    const Layout shadow{{0, 0}, {1, 1}, {0.5f, 0.5f}, Vec2(2 * kShadowReach), {0, -kShadowDrop}};
    AddImage(AddRect(panel, "shadow", shadow), kShadowSprite, kShadowColor, true)->raycastTarget = false;
    AddRounded(panel, "face", kFullScreen, color);
    return panel;
}

eng::Image* AddIcon(eng::GameObject* parent, const std::string& name, const Layout& l, Icon icon) {
    eng::Image* image = AddRect(parent, name, l)->AddComponent<eng::Image>();
    image->sprite = IconSprite(icon);
    image->raycastTarget = false;
    return image;
}

// The caption is a child of the face, not of the button, so it moves down with the face when
// pressed.
eng::Button* AddButton(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& caption,
                       eng::Color color, int fontSize) {
    eng::GameObject* face = nullptr;
    eng::Button* button = AddButtonBody(parent, name, l, color, kRoundSprite, face);
    AddText(face, "label", kFullScreen, caption, fontSize);
    return button;
}

eng::Button* AddButton(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& caption,
                       eng::Color color, Icon icon, int fontSize) {
    eng::GameObject* face = nullptr;
    eng::Button* button = AddButtonBody(parent, name, l, color, kRoundSprite, face);
    // The icon at the left, the caption in the rest.
    const float iconSize = std::min(l.size.y - kLip, 110.0f) * 0.7f;
    AddIcon(face, "icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, Vec2(iconSize), {iconSize * 0.4f, 0}}, icon);
    // With an icon of 70, the icon spans 28 to 98 from the left. The label is 112 narrower than
    // the face and shifted by 49, so it starts at 105 and ends 7 before the right edge.
    AddText(face, "label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-iconSize * 1.6f, 0}, {iconSize * 0.7f, 0}}, caption, fontSize);
    return button;
}

// The face is kLip shorter than the layout, so it is square, and its circle round, when the layout
// is kLip taller than wide.
eng::Button* AddIconButton(eng::GameObject* parent, const std::string& name, const Layout& l, Icon icon,
                           eng::Color color) {
    eng::GameObject* face = nullptr;
    eng::Button* button = AddButtonBody(parent, name, l, color, kCircleSprite, face);
    AddIcon(face, "icon", {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, icon);
    return button;
}

namespace {

// Looks at direct children, not deeper ones; the first match wins, and null means there is none.
eng::GameObject* ChildNamed(eng::GameObject* o, const std::string& name) {
    for (eng::Transform* child : o->GetTransform().Children())
        if (child->GetGameObject()->name == name) return child->GetGameObject();
    return nullptr;
}

} // namespace

// Falls back to the button's own object when there is no face, so for a valid button the result is
// not null.
eng::GameObject* FaceOf(eng::Button* button) {
    eng::GameObject* face = ChildNamed(button->GetGameObject(), "face");
    return face ? face : button->GetGameObject();
}

// Null for a button built with a caption alone, so callers must check.
eng::Image* IconOf(eng::Button* button) {
    eng::GameObject* icon = ChildNamed(FaceOf(button), "icon");
    return icon ? icon->GetComponent<eng::Image>() : nullptr;
}

eng::GameObject* AddBadge(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color,
                          Icon icon) {
    eng::GameObject* badge = AddRect(parent, name, l);
    AddImage(badge, kCircleSprite, kWhite, false)->raycastTarget = false;
    // Eight units smaller in each direction, the disc leaves a white rim 4 wide. No part of the
    // badge takes the pointer, so it does not block the button under it.
    eng::GameObject* disc = AddRect(badge, "disc", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {0, 0}});
    AddImage(disc, kCircleSprite, color, false)->raycastTarget = false;
    AddIcon(disc, "icon", {{0.18f, 0.18f}, {0.82f, 0.82f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, icon);
    return badge;
}

// Corner is an anchor from 0 to 1, and the offset pulls the badge's centre 12 units inwards: (1,
// 1) gives (-12, -12), (0, 1) gives (12, -12), and 0.5 gives no shift on that axis.
Layout BadgeAt(Vec2 corner, float size) { return {corner, corner, {0.5f, 0.5f}, Vec2(size), Vec2(-12, -12) * (corner * 2.0f - Vec2(1))}; }

namespace {

// The shadow and the text of a title, on its object.
eng::Text* TitleTexts(eng::GameObject* title, const std::string& text, int fontSize, eng::Color color) {
    // Six hundredths of the font size but at least 3: size 100 drops by 6, size 40 by 3 instead of
    // 2.4. The offset is set here once; TitleShadow does not change it.
    const float drop = std::max(3.0f, static_cast<float>(fontSize) * 0.06f);
    eng::Text* shadow = AddText(title, "shadow", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {drop * 0.5f, -drop}}, text, fontSize);
    shadow->color = kTitleShadow;
    eng::Text* label = AddText(title, "text", kFullScreen, text, fontSize);
    label->color = color;
    auto* follow = title->AddComponent<TitleShadow>();
    follow->title = label;
    follow->shadow = shadow;
    return label;
}

} // namespace

eng::Text* AddTitle(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& text,
                    int fontSize, eng::Color color) {
    return TitleTexts(AddRect(parent, name, l), text, fontSize, color);
}

eng::Text* AddPlatedTitle(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Vec2 plateSize,
                          const std::string& text, int fontSize, eng::Color color) {
    eng::GameObject* title = AddRect(parent, name, l);
    eng::Image* plate = AddRounded(title, "plate", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, plateSize, {0, 0}}, kPlateColor);
    plate->raycastTarget = false;
    eng::Text* label = TitleTexts(title, text, fontSize, color);
    // Sits on the title's object, not on the plate or label, as it switches the plate on and off
    // itself.
    auto* follow = title->AddComponent<LabelPlate>();
    follow->label = label;
    follow->plate = plate->GetGameObject();
    // Sets the right state at once, so an empty title shows no plate before the first LateUpdate.
    follow->plate->SetActive(!text.empty());
    return label;
}

} // namespace kit

void PressedLook::LateUpdate() {
    if (!button || !face) return;
    // A button that stops being interactable while held comes back up.
    const bool down = button->IsPressed() && button->IsInteractable();
    // The position is written when the state changes, not every frame.
    if (shown_ == static_cast<int>(down)) return;
    shown_ = down;
    // Pressed, the face travels down by kLip - 2, which leaves 2 units of the lip visible.
    face->SetAnchoredPosition({0, down ? -kit::kLip / 2 + 2 : kit::kLip / 2});
}

void LabelPlate::LateUpdate() {
    if (!label || !plate) return;
    // Checked every frame, so changing the label's text, enabled flag or active state is enough to
    // show or hide the plate.
    plate->SetActive(label->GetGameObject()->ActiveSelf() && label->Enabled() && !label->text.empty());
}

void TitleShadow::LateUpdate() {
    if (!title || !shadow) return;
    // The shadow takes PlainText(), not the raw text field. The colour is left out of the copying,
    // so the shadow keeps kTitleShadow when the title is recoloured.
    shadow->text = title->PlainText();
    shadow->fontSize = title->fontSize;
    shadow->alignment = title->alignment;
    // Follows the label's own switches; without this a hidden title would leave its shadow on
    // screen.
    shadow->GetGameObject()->SetActive(title->GetGameObject()->ActiveSelf() && title->Enabled());
}
