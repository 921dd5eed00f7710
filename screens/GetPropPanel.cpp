/*
 * Shows the booster on offer and, when it is taken, adds one to the stock, saves it and has the
 * game screen redraw its counts. Give goes by the kind last passed to Init.
 */
#include "screens/GetPropPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserDataManager.h"
#include "screens/GamePanel.h"

void GetPropPanel::Init(E_PropType type) {
    propType = type;
    // If the list has no such picture, the old one stays.
    const size_t entry = type == E_PropType::Magnifier ? 1 : 0;
    if (propImage && entry < propSprites.size()) propImage->sprite = propSprites[entry];
    if (txtTitle) txtTitle->text = type == E_PropType::Magnifier ? "Free Magnifier!" : "Free Magnet!";
}

void GetPropPanel::Give() {
    UserDataManager* users = UserDataManager::GetInstance();
    if (propType == E_PropType::Magnifier)
        ++users->userData.magnifierNum;
    else
        ++users->userData.magnetNum;
    users->SaveData();
    if (GamePanel* game = GamePanel::GetInstance()) game->UpdatePropItem();
}
