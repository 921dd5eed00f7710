/*
 * Reads the game panel, the rules and the pop-ups afresh on each build and turns what they show
 * into plain JSON values. Small overloaded helpers take possibly null scene references, so the
 * section functions can pass optional widgets straight in. Where a whole panel is missing, its
 * keys are left out or the section is an empty object; where only a widget is missing, its key
 * stays with false, zero, an empty string or an empty array. Nothing is cached between two dumps.
 */
#include "app/driver/ScreenDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameUIController.h"
#include "game/UIController.h"
#include "guidance/MoveCombo.h"
#include "rules/GameManager.h"
#include "screens/GamePanel.h"
#include "screens/GetPropPanel.h"
#include "screens/RewardProppanel.h"
#include "screens/SettingPanel.h"
#include "screens/UiParticleBurst.h"

namespace {

bool Shown(const eng::GameObject* o) { return o && o->ActiveInHierarchy(); }
// Null is tested before the button's object is fetched; the call then resolves to the overload
// above, which judges visibility.
bool Shown(const eng::Button* b) { return b && Shown(b->GetGameObject()); }
std::string TextOf(const eng::Text* t) { return t ? t->text : ""; }
// Only Magnifier is compared, so every other value is reported as "Magnet".
const char* PropName(E_PropType type) { return type == E_PropType::Magnifier ? "Magnifier" : "Magnet"; }

DumpJson Boosters() {
    // The manager is used without a null test, so it must exist before a dump with this section is
    // built.
    const UserData& stock = UserDataManager::GetInstance()->userData;
    const GamePanel* screen = GamePanel::GetInstance();
    DumpJson boosters{{"magnet", stock.magnetNum}, {"magnifier", stock.magnifierNum}};
    // The stock counts above come from the player data and are present even without the panel; the
    // labels and add buttons exist only with it. Having both lets a reader of the dump compare the
    // stock with what the screen says.
    if (screen) {
        boosters["magnetText"] = TextOf(screen->magnetText);
        boosters["magnifierText"] = TextOf(screen->magnifierText);
        boosters["magnetAdd"] = Shown(screen->magnetAdd);
        boosters["magnifierAdd"] = Shown(screen->magnifierAdd);
    }
    return boosters;
}

DumpJson Combo() {
    const GamePanel* screen = GamePanel::GetInstance();
    const MoveCombo* combo = screen ? screen->moveCombo : nullptr;
    if (!combo) return DumpJson::object();
    // The text is reported only while its label is shown, so words left over in a hidden label
    // read as an empty string. A missing fill image counts as 0.
    return DumpJson{{"count", combo->comboNum},
                    {"time", DumpNumber(combo->tempTime)},
                    {"text", Shown(combo->comboText ? combo->comboText->GetGameObject() : nullptr) ? TextOf(combo->comboText) : ""},
                    {"fill", DumpNumber(combo->comboProcess ? combo->comboProcess->FillAmount() : 0)},
                    {"barShown", Shown(screen->comboBar)}};
}

DumpJson GameScreen() {
    const GamePanel* screen = GamePanel::GetInstance();
    const GameUIController* ui = UIController::gameUI;
    DumpJson json = DumpJson::object();
    if (screen) {
        json["shown"] = Shown(screen->GetGameObject());
        // The layout is not read from the rules but inferred from the back button: visible means
        // Challenge, hidden or missing means Normal.
        json["layout"] = Shown(screen->btnBack) ? "Challenge" : "Normal";
        json["challenge"] = Shown(screen->btnChallenge);
        json["back"] = Shown(screen->btnBack);
        json["challengeNotice"] = Shown(screen->challengeNotice);
        json["roomSprite"] = screen->roomImage ? screen->roomImage->sprite : "";
        json["roomLock"] = Shown(screen->roomLock);
        json["roomCollect"] = Shown(screen->roomCollect);
        json["coinText"] = TextOf(screen->txtCoinNum);
        json["winFX"] = DumpJson{{"plays", screen->winFX ? screen->winFX->playCount : 0},
                                 {"live", screen->winFX ? screen->winFX->LiveParticles() : 0}};
    }
    // Without a replay button both of its keys are absent, which differs from a hidden button,
    // where replayShown is false. Any alpha below 1 counts as dimmed.
    if (ui && ui->replayButton) {
        const eng::GameObject* replay = ui->replayButton->GetGameObject();
        json["replayShown"] = Shown(replay);
        json["replayDimmed"] = eng::CanvasGroup::AlphaAt(replay) < 1;
    }
    // This stands outside the tests above so that the key is present even when there is no UI
    // controller.
    json["titleShown"] = ui && Shown(ui->title);
    return json;
}

DumpJson Reward() {
    const RewardProppanel* reward = RewardProppanel::GetInstance();
    if (!reward) return DumpJson::object();
    return DumpJson{{"type", PropName(reward->Type())},
                    {"coins", reward->Coins()},
                    {"demonstration", reward->DemonstrationRunning()},
                    {"carPos", reward->moveCar ? DumpVec(reward->moveCar->AnchoredPosition()) : DumpJson::array()}};
}

} // namespace

void AddScreenSections(StateDump& dump) {
    dump.Add("boosters", Boosters);
    dump.Add("isUseMagnet", [] {
        const GameManager* rules = GameManager::GetInstance();
        return DumpJson(rules && rules->isUseMagnet);
    });
    dump.Add("magnetModel", [] {
        const GameManager* rules = GameManager::GetInstance();
        // An empty array stands for no magnet model, so it cannot be mistaken for a model at the
        // origin, which gives three zeros.
        return rules && rules->UMagnet ? DumpVec(rules->UMagnet->Position()) : DumpJson::array();
    });
    dump.Add("combo", Combo);
    dump.Add("gameScreen", GameScreen);
    dump.Add("settings", [] { return DumpJson{{"sound", SettingPanel::SoundOn()}, {"vibration", SettingPanel::VibrationOn()}}; });
    dump.Add("offer", [] {
        const GetPropPanel* offer = GetPropPanel::GetInstance();
        return DumpJson(offer ? PropName(offer->PropType()) : "");
    });
    dump.Add("reward", Reward);
}
