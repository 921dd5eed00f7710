/*
 * Registers the `challenge` and `lives` sections as callbacks that read the managers and panels
 * when they run and keep nothing themselves. The entries are reported from two sides: List works
 * out each state from the saved flags, while Screen reads which face objects are switched on in
 * the panel, so a script can set what the data says against what the player sees. The user data
 * and challenge managers are used without a null check and must exist before a dump is built; the
 * panels, the game manager and the live refresh may be absent.
 */
#include "app/driver/ChallengeDump.h"

#include "app/driver/KeyboardDump.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserDataManager.h"
#include "game/LevelController.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "rules/LiveRefresh.h"
#include "screens/ChallengePanel.h"
#include "screens/GetLivePanel.h"
#include "screens/LevelUIItem.h"

namespace {

// The entry's face on the challenge screen.
const char* State(const LevelData& entry) {
    // The order decides: a locked entry is "Lock" whatever its other flags say, and isPass counts
    // only once the entry is unlocked and played. Unlocked, played and not passed gives
    // "UnLockFail".
    if (!entry.isUnLock) return "Lock";
    if (!entry.isPlay) return "UnLockNotPlay";
    return entry.isPass ? "UnLockPass" : "UnLockFail";
}

// Keeps the order of the list, so `challenge.normal.0.state` is the state of normalList[0]. An
// empty list gives an empty array.
DumpJson List(const std::vector<LevelData>& list) {
    DumpJson entries = DumpJson::array();
    for (const LevelData& entry : list)
        entries.push_back(
            DumpJson{{"state", State(entry)}, {"unLockLevel", entry.unLockLevel}, {"bestScores", entry.bestScores}});
    return entries;
}

bool Shown(const eng::GameObject* o) { return o && o->ActiveInHierarchy(); }
// Set to show, whether or not the screen is open.
bool On(const eng::GameObject* o) { return o && o->ActiveSelf(); }
// Looks at the label's own switch and not at its parents, so the text can be read while the screen
// is closed. A missing or switched-off label gives an empty string.
std::string ShownText(const eng::Text* t) { return t && On(t->GetGameObject()) ? t->text : ""; }

// The face an entry shows, and its text.
DumpJson Entry(const LevelUIItem& item) {
    const char* face = On(item.Lock)           ? "Lock"
                       : On(item.UnLockPass)    ? "UnLockPass"
                       : On(item.UnLockFail)    ? "UnLockFail"
                       : On(item.UnLockNotPlay) ? "UnLockNotPlay"
                                                : "";
    // A locked entry reports the label with its unlock level, any other the move number; the label
    // not chosen is left out even if it is switched on.
    const std::string text = On(item.Lock) ? ShownText(item.txtUnLocklevel) : ShownText(item.txtMoveNum);
    return DumpJson{{"id", item.id}, {"face", face}, {"number", item.txtNumber ? item.txtNumber->text : ""}, {"text", text}};
}

// Null without a panel, so a path such as `challenge.screen.tab` then leads nowhere. A closed
// panel is still read in full, with `shown` false.
DumpJson Screen() {
    const ChallengePanel* screen = ChallengePanel::GetInstance();
    if (!screen) return nullptr;
    DumpJson entries = DumpJson::array();
    for (const LevelUIItem* item : screen->items) entries.push_back(Entry(*item));
    const GetLivePanel* offer = GetLivePanel::GetInstance();
    // Without a scroll rect on the list's object the offset and the maximum both read 0.
    const eng::ScrollRect* list = screen->levelScroll ? screen->levelScroll->GetGameObject()->GetComponent<eng::ScrollRect>() : nullptr;
    // `lives` takes the label's text even when the label is off, while `time` turns empty then.
    // `offerShown` drops to false as soon as the offer starts closing, though its object may still
    // be active.
    return DumpJson{{"shown", Shown(screen->GetGameObject())},
                    {"scroll", DumpJson{{"offset", DumpNumber(list ? list->Offset() : 0)},
                                        {"max", DumpNumber(list ? list->MaxOffset() : 0)},
                                        {"view", ScreenRectOf(screen->levelScroll)}}},
                    {"tab", screen->type == E_LVType::Hard ? "Hard" : "Normal"},
                    {"lives", screen->txtLive ? screen->txtLive->text : ""},
                    {"time", ShownText(screen->txtTime)},
                    {"entries", entries},
                    {"offerShown", offer && Shown(offer->GetGameObject()) && !offer->IsClosing()}};
}

} // namespace

void AddChallengeSections(StateDump& dump) {
    dump.Add("challenge", [] {
        ChallengeManager* challenges = ChallengeManager::GetInstance();
        const UserData& user = UserDataManager::GetInstance()->userData;
        // Stays null while no challenge entry is current, which lets a script tell "none" from
        // entry 0.
        DumpJson current = nullptr;
        if (challenges->curLevelData)
            current = DumpJson{{"list", challenges->curLevelType == E_LVType::Hard ? "Hard" : "Normal"},
                               {"index", challenges->nowChallengeLevel}};
        const GameManager* rules = GameManager::GetInstance();
        return DumpJson{{"mode", rules && rules->gameType == E_GameType::Challenge ? "Challenge" : "Normal"},
                        {"changingMode", LevelController::IsChangingMode()},
                        {"screen", Screen()},
                        {"frontiers", DumpJson{{"normal", user.nowNormalLevelIndex}, {"hard", user.nowHardLevelIndex}}},
                        {"current", current},
                        {"checkPlay", challenges->CheckPlay()},
                        {"normal", List(challenges->challengeData.normalList)},
                        {"hard", List(challenges->challengeData.hardList)}};
    });
    dump.Add("lives", [] {
        const UserData& user = UserDataManager::GetInstance()->userData;
        const LiveRefresh* refresh = LiveRefresh::instance;
        return DumpJson{{"count", user.liveNum},
                        {"cap", user.maxliveNum},
                        {"countdown", refresh ? refresh->CountdownText() : ""}};
    });
}
