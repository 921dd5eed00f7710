#include "screens/GetCoinPanel.h"

#include "foundation/framework/EventCenter.h"
#include "game/GameController.h"

void GetCoinPanel::Give() {
    GameController::CollectCoins(kCoins);
    // The coin labels of the other screens follow.
    EventCenter::GetInstance()->EventTrigger("UpdateCoin");
}
