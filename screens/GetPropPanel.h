#pragma once
// The booster offer, opened by a booster button with an empty stock: take one booster of that
// kind (it is not used; the player presses the booster again), or close.
#include <string>
#include <vector>

#include "screens/OfferPanel.h"

namespace eng {
class Image;
class Text;
} // namespace eng

enum class E_PropType { Magnet = 0, Magnifier = 1 };

class GetPropPanel : public OfferPanel<GetPropPanel> {
public:
    eng::Button* btnGetProp = nullptr;
    eng::Image* propImage = nullptr;
    std::vector<std::string> propSprites; // sprite paths: 0 the magnet, 1 the magnifier
    eng::Text* txtTitle = nullptr;        // names the booster on offer

    // The booster on offer and its picture.
    void Init(E_PropType type);
    E_PropType PropType() const { return propType; }

protected:
    eng::Button* TakeButton() const override { return btnGetProp; }
    void Give() override;

private:
    E_PropType propType = E_PropType::Magnet;
};
