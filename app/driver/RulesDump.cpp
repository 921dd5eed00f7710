/*
 * Registers callbacks that read the rules, the pop-ups and the save file at the moment the dump is
 * built, so a section shows the state of that build and not of its registration. The lookups allow
 * for a missing instance: a dump taken before the rules or a panel exist still has its section
 * names, holding false, an empty string, an empty object or a default word. The player record is
 * the exception to the live reads, since it comes from disk and can differ from what is in memory.
 */
#include "app/driver/RulesDump.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonText.h"
#include "engine/ui/Text.h"
#include "foundation/save/JsonMgr.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "rules/GameManager.h"
#include "screens/FailPanel.h"
#include "screens/FailRetryPanel.h"
#include "screens/GetCoinPanel.h"
#include "screens/GetPropPanel.h"
#include "screens/RewardProppanel.h"
#include "screens/SettingPanel.h"
#include "screens/WinPanel.h"

namespace {

// An instance that exists but is inactive in the hierarchy gives false, just like no instance at
// all, so the dump does not tell the two apart.
template <class Panel>
bool Shown() {
    Panel* panel = Panel::GetInstance();
    return panel && panel->GetGameObject()->ActiveInHierarchy();
}

std::string TextOf(const eng::Text* label) { return label ? label->text : ""; }

DumpJson Moves() {
    GameManager* rules = GameManager::GetInstance();
    if (!rules) return DumpJson::object();
    return DumpJson{{"now", rules->nowMove}, {"canMove", rules->canMoveNum}, {"canAmbulance", rules->canAmburlanceMoveNum}};
}

DumpJson Texts() {
    const FailPanel* fail = FailPanel::GetInstance();
    const WinPanel* win = WinPanel::GetInstance();
    const GameUIController* ui = UIController::gameUI;
    return DumpJson{{"fail", TextOf(fail ? fail->txtContent : nullptr)},
                    {"winCoin", TextOf(win ? win->txtCoin : nullptr)},
                    {"level", TextOf(ui ? ui->levelText : nullptr)}};
}

// Read back from the file, so the dump shows what a restart would find; null before it exists.
DumpJson SavedUserData() {
    std::optional<std::string> text = eng::ReadWholeFile(JsonMgr::SavePath("UserData"));
    if (!text) return nullptr;
    std::string error;
    std::optional<DumpJson> record = eng::ParseJsonText<DumpJson>(*text, error);
    // A file that was read but does not parse gives the string "unreadable", which keeps it
    // distinct from the null above; the parser's error text is dropped.
    return record ? *record : DumpJson("unreadable");
}

} // namespace

void AddRulesSections(StateDump& dump) {
    dump.Add("gameType", [] {
        GameManager* rules = GameManager::GetInstance();
        // Only Challenge is tested for, so a missing GameManager and every other mode read
        // "Normal".
        return DumpJson(rules && rules->gameType == E_GameType::Challenge ? "Challenge" : "Normal");
    });
    dump.Add("canClickBtn", [] {
        GameManager* rules = GameManager::GetInstance();
        return DumpJson(rules && rules->canClickBtn);
    });
    dump.Add("moves", Moves);
    dump.Add("panels", [] {
        return DumpJson{{"WinPanel", Shown<WinPanel>()},
                        {"FailPanel", Shown<FailPanel>()},
                        {"FailRetryPanel", Shown<FailRetryPanel>()},
                        {"GetCoinPanel", Shown<GetCoinPanel>()},
                        {"GetPropPanel", Shown<GetPropPanel>()},
                        {"RewardProppanel", Shown<RewardProppanel>()},
                        {"SettingPanel", Shown<SettingPanel>()}};
    });
    dump.Add("texts", Texts);
    dump.Add("userData", SavedUserData);
}
