/*
 * Adds one life and has the challenge screen redraw its count.
 */
#include "screens/GetLivePanel.h"

#include "rules/LiveRefresh.h"
#include "screens/ChallengePanel.h"

void GetLivePanel::Give() {
    LiveRefresh::GetLife();
    if (ChallengePanel* screen = ChallengePanel::GetInstance()) screen->UpdateLiveItem();
}
