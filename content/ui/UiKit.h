#pragma once
// The game's one user-interface kit, made in code like the 3D models: rounded panels with a soft
// shadow, buttons that sink into their lip while pressed, round icon buttons, badges, icons drawn
// as shapes (Icons.h) and titles. Every screen builds its widgets with these, in reference units of
// the 1080-wide layout (Widgets.h has the plain rectangles and labels they stand on).
//
//     eng::GameObject* frame = kit::AddPanel(root, "frame", kFrame, kit::kPanelColor);
//     kit::AddTitle(frame, "title", kTitle, "LEVEL COMPLETE!", 72);
//     eng::Button* ok = kit::AddButton(frame, "btnClose", kButton, "Collect", kit::kGreen);
//     eng::Button* gear = kit::AddIconButton(hud, "btnSetting", kCorner, Icon::Gear, kit::kBlue);
//     kit::AddBadge(gear->GetGameObject(), "badge", kit::BadgeAt({1, 1}), kit::kRed, Icon::Plus);
//
// A button's own object takes the presses (its image is the lip); its face is the child "face",
// and captions and icons stand on the face, so they sink with it.
#include <string>

#include "content/screens/Widgets.h"
#include "content/ui/Icons.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace eng

namespace kit {

// Sprite paths of the kit's shapes.
inline constexpr const char* kRoundSprite = "UI/round";   // rounded rectangle, sliced
inline constexpr const char* kShadowSprite = "UI/shadow"; // its soft shadow, sliced
inline constexpr const char* kCircleSprite = "UI/circle";
inline constexpr const char* kRingSprite = "UI/ring";     // a circle's rim, kRingWidth of its width
inline constexpr float kRingWidth = 0.16f;
inline constexpr const char* kShineSprite = "UI/shine";   // rays that fade outward
inline constexpr int kIconPixels = 128;

inline constexpr eng::Color kInk{0.24f, 0.2f, 0.34f, 1};       // text on light panels
inline constexpr eng::Color kPanelColor{0.99f, 0.96f, 0.9f, 1}; // pop-up frames
inline constexpr eng::Color kGreen{0.25f, 0.74f, 0.36f, 1};
inline constexpr eng::Color kBlue{0.2f, 0.58f, 0.9f, 1};
inline constexpr eng::Color kOrange{1, 0.6f, 0.18f, 1};
inline constexpr eng::Color kRed{0.9f, 0.27f, 0.27f, 1};
inline constexpr eng::Color kPurple{0.55f, 0.4f, 0.85f, 1};
inline constexpr eng::Color kGrey{0.55f, 0.57f, 0.62f, 1};
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kPlateColor{0.16f, 0.13f, 0.26f, 0.92f}; // behind labels over the scene

// The lip under a button's face; the face sinks by this much while pressed.
inline constexpr float kLip = 12;
// How far a panel's shadow reaches beyond it, and how far it falls down.
inline constexpr float kShadowReach = 24;
inline constexpr float kShadowDrop = 10;

// Registers the kit's sprites and icons with the resource store of every world.
void RegisterKitContent();

// The colour darkened (factor below 1) or lightened toward white (above 1), alpha kept.
eng::Color Shade(eng::Color c, float factor);

// A rounded rectangle of one colour.
eng::Image* AddRounded(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color);
// A pop-up frame or card: a rounded face with a soft shadow under it. Content goes on the
// returned object, above the face.
eng::GameObject* AddPanel(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color);
// An icon image; it does not catch presses.
eng::Image* AddIcon(eng::GameObject* parent, const std::string& name, const Layout& l, Icon icon);
// A rounded button with a caption, and an icon before the caption when withIcon.
eng::Button* AddButton(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& caption,
                       eng::Color color, int fontSize = 44);
eng::Button* AddButton(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& caption,
                       eng::Color color, Icon icon, int fontSize = 44);
// A round button showing one icon.
eng::Button* AddIconButton(eng::GameObject* parent, const std::string& name, const Layout& l, Icon icon,
                           eng::Color color);
// The object the content of a button stands on (its face).
eng::GameObject* FaceOf(eng::Button* button);
// The icon image on a button's face; null for a button without one.
eng::Image* IconOf(eng::Button* button);
// A small round badge with an icon; it does not catch presses.
eng::GameObject* AddBadge(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Color color, Icon icon);
// A badge's layout: a circle of the size centred on a corner of the parent ({1, 1} top right).
Layout BadgeAt(eng::Vec2 corner, float size = 64);
// A big label with a drop shadow beneath it; the returned text is the top one.
eng::Text* AddTitle(eng::GameObject* parent, const std::string& name, const Layout& l, const std::string& text,
                    int fontSize, eng::Color color = kWhite);
// A title on a dark rounded plate of plateSize, centred on it, for a label that stands over the
// 3D scene: no house or tree behind it takes its contrast. The plate shows while the title's text
// object is active and says something.
eng::Text* AddPlatedTitle(eng::GameObject* parent, const std::string& name, const Layout& l, eng::Vec2 plateSize,
                          const std::string& text, int fontSize, eng::Color color = kWhite);

} // namespace kit

// Lets a kit button's face sink onto its lip while the button is held down.
class PressedLook : public eng::Component {
public:
    eng::Button* button = nullptr;
    eng::RectTransform* face = nullptr;

    void LateUpdate() override;

private:
    // The face is placed when the button goes down or up (or first shows), not every frame: a
    // placement walks the rectangles up to the canvas.
    int shown_ = -1; // -1 not placed yet, 0 up, 1 down
};

// Shows a label's plate exactly while the label shows.
class LabelPlate : public eng::Component {
public:
    eng::Text* label = nullptr;
    eng::GameObject* plate = nullptr;

    void LateUpdate() override;
};

// Keeps a title's shadow saying what its title says.
class TitleShadow : public eng::Component {
public:
    eng::Text* title = nullptr;
    eng::Text* shadow = nullptr;

    void LateUpdate() override;
};
