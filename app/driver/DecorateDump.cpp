/*
 * Registers the `decoration` section, which copies the decoration screen's labels, buttons and
 * choice window into JSON. Decoration starts from the view, adds the panel's parts if there is a
 * panel, and hands the choice window to Window. Missing labels, images and managers turn into
 * empty strings, zeros or false, so the section can be built at any stage of the game.
 */
#include "app/driver/DecorateDump.h"

#include "decoration/DecoratePanel.h"
#include "decoration/DecorateUIItem.h"
#include "decoration/DecorateWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/GameManager.h"

namespace {

bool Shown(const eng::GameObject* o) { return o && o->ActiveInHierarchy(); }
bool Shown(const eng::Button* b) { return b && Shown(b->GetGameObject()); }
std::string TextOf(const eng::Text* t) { return t ? t->text : ""; }

// A missing window is null rather than a closed one: `open` is then not found instead of false.
DumpJson Window(const DecorateWindow* window) {
    if (!window) return nullptr;
    DumpJson tiles = DumpJson::array();
    // `framed` reads the frame's own switch, so the selected tile can be told while the window is
    // closed.
    for (const DecorateUIItem* item : window->items)
        tiles.push_back(DumpJson{{"id", item->id},
                                 {"sprite", item->imageFurniture ? item->imageFurniture->sprite : ""},
                                 {"framed", item->selectFrame && item->selectFrame->GetGameObject()->ActiveSelf()}});
    const auto* rect = window->GetGameObject()->GetComponent<eng::RectTransform>();
    // `corner` holds when the left anchor lies at 1, the right edge of the parent. Without a rect
    // transform `y` is 0 and `corner` false.
    return DumpJson{{"open", window->IsOpen()},
                    {"y", DumpNumber(rect ? rect->AnchoredPosition().y : 0)},
                    {"corner", rect && rect->AnchorMin().x == 1},
                    {"costShown", window->costText && window->costText->ActiveSelf()},
                    {"cost", TextOf(window->txtCost)},
                    {"tiles", tiles}};
}

DumpJson Decoration() {
    const GameManager* rules = GameManager::GetInstance();
    const DecoratePanel* panel = DecoratePanel::GetInstance();
    // With no panel `view` is the only key, so a script should check it or `shown` before the
    // texts.
    DumpJson json{{"view", rules && rules->IsDecorateOpen() ? "decorate" : "game"}};
    if (!panel) return json;
    json["shown"] = Shown(panel->GetGameObject());
    json["texts"] = DumpJson{{"coins", TextOf(panel->txtCoinNum)},
                             {"name", TextOf(panel->txtRoomName)},
                             {"progress", TextOf(panel->txtRoomProcess)},
                             {"fill", DumpNumber(panel->imageRoomProcess ? panel->imageRoomProcess->FillAmount() : 0)},
                             {"collect", TextOf(panel->txtCollectCoin)},
                             {"collectButton", TextOf(panel->txtBtnCollectCoin)},
                             {"refresh", TextOf(panel->txtRefreshTime)}};
    json["behind"] = Shown(panel->btnbehind);
    json["forward"] = Shown(panel->btnforward);
    json["forwardLocked"] = Shown(panel->forwardLock);
    json["caption"] = Shown(panel->txtContent);
    json["window"] = Window(panel->decorateWindow);
    return json;
}

} // namespace

void AddDecorateSections(StateDump& dump) { dump.Add("decoration", Decoration); }
