/*
 * Runs the challenge screen on one set of entries shared by both tabs: type alone decides whether
 * they are filled from the normal or the hard records. Start binds the buttons, sizes the list and
 * hides the panel. ShowMe makes the entries if there are none, brings the unlocks up to date and
 * only then refills them, so a fresh unlock shows at once. Leaving through Back also ends a
 * running challenge and returns the game to its normal level.
 */
#include "screens/ChallengePanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/framework/EventCenter.h"
#include "foundation/framework/ResMgr.h"
#include "foundation/save/UserDataManager.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "guidance/TipDataManager.h"
#include "rules/ChallengeManager.h"
#include "rules/GameManager.h"
#include "screens/GamePanel.h"
#include "screens/GetLivePanel.h"
#include "screens/LevelUIItem.h"

namespace {
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
} // namespace

void ChallengePanel::Start() {
    UpdateLiveItem();
    if (btnNormal) btnNormal->onClick.AddListener(*this, [this] {
        EventCenter::GetInstance()->EventTrigger("ButtonClick");
        GameAudioController::PlayButtonAudio();
        ChooseNormal();
    });
    if (btnHard) btnHard->onClick.AddListener(*this, [this] {
        EventCenter::GetInstance()->EventTrigger("ButtonClick");
        GameAudioController::PlayButtonAudio();
        ChooseHard();
    });
    if (btnBack) btnBack->onClick.AddListener(*this, [this] { Back(); });
    if (btnAddLive) btnAddLive->onClick.AddListener(*this, [this] { AddLive(); });
    FitList();
    ShowTabs();
    HideMe();
}

void ChallengePanel::FitList() {
    if (!levelScroll) return;
    // The screen's height in layout units (the panel covers the screen), less the part above the
    // list: the list reaches the bottom edge.
    const auto* screen = GetGameObject()->GetComponent<eng::RectTransform>();
    // Without a RectTransform the height counts as 0 and the list keeps the size it has.
    const float height = screen ? screen->Size().y : 0;
    if (height <= 0) return;
    // Axis 1 is the height. The list hangs below the top edge, so its y is negative and adding it
    // takes off the part above: a screen 1920 high with the list at -300 gives 1620.
    levelScroll->SetSizeWithCurrentAnchors(1, height + levelScroll->AnchoredPosition().y);
}

void ChallengePanel::ShowMe() {
    // The entries are made when the screen first opens: most runs never open it.
    if (items.empty()) CreateItem();
    // Must come before UpdateItem, which copies the records into the entries: the other way round,
    // a level unlocked just now would still look locked.
    ChallengeManager::GetInstance()->UpdateUnLock();
    UpdateLiveItem();
    UpdateItem();
    // A screen turned or resized since the last opening.
    FitList();
    BasePanel::ShowMe();
    // Once the entries are shown, so that the finger's animation runs on a live object.
    if (TipDataManager* tips = TipDataManager::GetInstance()) tips->FingetButtonTip(1);
}

// Lives may stand above the cap after an extra life. "6/5" is then shown as it is, and the
// countdown stays hidden because no life is missing.
void ChallengePanel::UpdateLiveItem() {
    const UserData& user = UserDataManager::GetInstance()->userData;
    if (txtLive) txtLive->text = std::to_string(user.liveNum) + "/" + std::to_string(user.maxliveNum);
    if (txtTime) txtTime->GetGameObject()->SetActive(user.liveNum < user.maxliveNum);
}

// Both numbers are padded to two digits: 3 minutes and 7 seconds read "03:07". The text is set
// even while the label is hidden.
void ChallengePanel::UpdateLiveTime(int min, int second) {
    if (!txtTime) return;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", min, second);
    txtTime->text = text;
}

// Refills the existing entries from the records of the selected tab; it makes none, so before the
// first opening it does nothing.
void ChallengePanel::UpdateItem() {
    ChallengeManager* challenges = ChallengeManager::GetInstance();
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = static_cast<int>(i);
        const LevelData* entry =
            type == E_LVType::Hard ? challenges->GetHardLevelData(index) : challenges->GetNormalLevelData(index);
        // A shortened record has no entry here: it shows locked behind its predecessor.
        items[i]->Init(entry ? *entry : LevelData{index, false, false, false, 0, -1});
    }
}

// Makes one entry for each challenge level, without content: UpdateItem fills them afterwards. A
// template that cannot be used ends the whole loop, since the next round would load the same one.
// If items is still empty then, the next ShowMe tries again.
void ChallengePanel::CreateItem() {
    const int count = UserDataManager::GetInstance()->userData.maxChallengeLevelNum;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* object = ResMgr::GetInstance()->Load<eng::GameObject>(itemTemplate);
        if (!object) return;
        auto* item = object->GetComponent<LevelUIItem>();
        if (!item) {
            // Not in items yet, so it is removed here; otherwise the object would stay behind with
            // nothing keeping track of it.
            eng::GameObject::Destroy(object);
            eng::Log::Error("The challenge entry template '" + itemTemplate + "' has no LevelUIItem");
            return;
        }
        object->name = "LevelItem" + std::to_string(i);
        if (levelContentPos) object->GetTransform().SetParent(levelContentPos, false);
        // Row by row from the top of the list, centred across it, each in the middle of its cell:
        // the gap round an entry leaves room for it to grow under the keyboard's focus.
        if (auto* rect = object->GetComponent<eng::RectTransform>()) {
            // Entry 4 in three columns lands in column 1 of row 1, both counted from 0. columns
            // divides here and must be at least 1.
            const int column = i % columns, row = i / columns;
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            // Half the height the cell has to spare: an entry 290 high in a cell of 330 starts 20
            // below the cell's top. An entry taller than its cell gets no gap instead of a
            // negative one.
            const float gap = std::max(0.0f, (cellSize.y - rect->Size().y) / 2);
            // Columns are measured from the middle of the list: three columns 300 wide stand at
            // -300, 0 and 300. Halving as a float keeps an even number centred too, so four stand
            // at -450, -150, 150 and 450. Rows go down, hence the negative y.
            rect->SetAnchoredPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * cellSize.x,
                                       -static_cast<float>(row) * cellSize.y - gap});
        }
        items.push_back(item);
    }
    auto* content = levelContentPos ? levelContentPos->GetGameObject()->GetComponent<eng::RectTransform>() : nullptr;
    // The row count is rounded up so that a last, partly filled row can still be scrolled to: 10
    // entries in 3 columns make (10 + 2) / 3 = 4 rows, 1320 high with cells of 330.
    if (content) content->SetSizeWithCurrentAnchors(1, static_cast<float>((count + columns - 1) / columns) * cellSize.y);
}

void ChallengePanel::ChooseNormal() {
    if (type == E_LVType::Normal) return;
    // Set before the two calls below, which both read it.
    type = E_LVType::Normal;
    ShowTabs();
    UpdateItem();
}

void ChallengePanel::ChooseHard() {
    if (type == E_LVType::Hard) return;
    type = E_LVType::Hard;
    ShowTabs();
    UpdateItem();
}

void ChallengePanel::ShowTabs() {
    const bool hard = type == E_LVType::Hard;
    // The two pictures are swapped as a pair, so both paths are needed; with fewer, the captions
    // alone mark the selected tab.
    if (btnSprites.size() > 1) {
        if (imageNormal) imageNormal->sprite = btnSprites[hard ? 1 : 0];
        if (hardNormal) hardNormal->sprite = btnSprites[hard ? 0 : 1];
    }
    if (txtNormal) txtNormal->color = hard ? kWhite : kBlack;
    if (txtHard) txtHard->color = hard ? kBlack : kWhite;
}

void ChallengePanel::Back() {
    EventCenter::GetInstance()->EventTrigger("ButtonClick");
    GameAudioController::PlayButtonAudio();
    GameManager* rules = GameManager::GetInstance();
    GamePanel* game = GamePanel::GetInstance();
    // True only if a challenge is being played. When the list was merely opened from normal play,
    // the level underneath is left as it stands.
    if (rules && rules->gameType == E_GameType::Challenge) {
        // Reset first, so that whatever the next two calls run already finds normal play.
        rules->gameType = E_GameType::Normal;
        if (game) game->UpdateUIToNormal();
        GameController::BackToNormalLevel();
    }
    // Also after a mere look at the list: opening it may have unlocked a level, and the challenge
    // notice depends on that.
    if (game) game->InitButton();
    HideMe();
}

// This screen stays open under the offer; GetLivePanel::Give calls UpdateLiveItem, so the new
// count appears without reopening it.
void ChallengePanel::AddLive() {
    GameAudioController::PlayButtonAudio();
    if (GetLivePanel* offer = GetLivePanel::GetInstance()) offer->ShowMe();
}
