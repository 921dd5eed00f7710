#pragma once
// The booster offer, opened by a booster button with an empty stock: take one booster of that
// kind (it is not used; the player presses the booster again), or close.
#include <string>
#include <vector>

#include "screens/PopupPanel.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
} // namespace eng

enum class E_PropType { Magnet = 0, Magnifier = 1 };

class GetPropPanel : public PopupPanel<GetPropPanel> {
public:
    eng::Button* btnClose = nullptr;
    eng::Button* btnGetProp = nullptr;
    eng::Image* propImage = nullptr;
    std::vector<std::string> propSprites; // sprite paths: 0 the magnet, 1 the magnifier
    eng::Transform* shineLight = nullptr;
    eng::Text* txtTitle = nullptr; // names the booster on offer

    // Binds the buttons and hides the panel.
    void Start() override;
    void ShowMe() override;
    void HideMe() override;
    // The booster on offer and its picture.
    void Init(E_PropType type);
    E_PropType PropType() const { return propType; }

private:
    void Close();
    void GetProp();

    E_PropType propType = E_PropType::Magnet;
};
