#pragma once
// The challenge screen: the normal and the hard list in two tabs, the lives with the countdown to
// the next one, the back and add-life buttons. Opened from the game screen's challenge and back
// buttons and after a challenge level is won; its entries start a challenge level. The selected
// tab stays selected while the screen is closed: it decides the list a level is started from and
// the one its pass is recorded in.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/framework/BasePanel.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace eng

class LevelUIItem;
enum class E_LVType; // rules/ChallengeData.h

class ChallengePanel : public BasePanel<ChallengePanel> {
public:
    E_LVType type{}; // Normal at start
    eng::Button* btnNormal = nullptr;
    eng::Button* btnHard = nullptr;
    eng::Button* btnBack = nullptr;
    eng::Button* btnAddLive = nullptr;
    eng::Text* txtLive = nullptr; // lives "/" cap
    eng::RectTransform* levelScroll = nullptr; // the scrolling area, anchored at the top
    eng::Transform* levelContentPos = nullptr; // parent of the entries
    eng::Text* txtNormal = nullptr;
    eng::Text* txtHard = nullptr;
    eng::Text* txtTime = nullptr; // "mm:ss" to the next life, shown while lives are missing
    std::vector<std::string> btnSprites; // sprite paths: [0] the selected tab, [1] the other
    std::vector<LevelUIItem*> items;
    eng::Image* imageNormal = nullptr;
    eng::Image* hardNormal = nullptr; // the hard tab's image
    // The entry template, and the grid the entries are set out in from the top of the list.
    std::string itemTemplate = "LevelItem";
    int columns = 3;
    eng::Vec2 cellSize{300, 330};

    // Set-up: the lives, the bindings, the list's size; then hidden.
    void Start() override;
    // Makes the entries on the first opening; unlocks what the main progression has reached,
    // refreshes the lives and the entries.
    void ShowMe() override;
    void UpdateLiveItem();
    void UpdateLiveTime(int min, int second);
    void UpdateItem();
    void CreateItem();
    void ChooseNormal();
    void ChooseHard();

private:
    void Back();
    void AddLive();
    void FitList();
    // The tab look: the selected tab's image and black caption, the other's white.
    void ShowTabs();
};
