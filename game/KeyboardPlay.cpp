/*
 * Plays the game from the keyboard by turning key presses into the swipes and button presses a
 * finger would make. Update gives the keys of a frame to one receiver: Escape first, then the
 * topmost pop-up, then the start screen, then the lot. A selected car and a focused button exclude
 * each other, so entering a pop-up drops the car and leaving it drops the focus. The pause opened
 * by Escape is followed from frame to frame, because its panel can also be closed in other ways.
 */
#include "game/KeyboardPlay.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecoratePanel.h"
#include "decoration/DecorateWindow.h"
#include "decoration/FurnitureItem.h"
#include "decoration/IconItem.h"
#include "decoration/RoomItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "level/LevelObjectsSpawner.h"
#include "screens/ChallengePanel.h"
#include "screens/SettingPanel.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "store/StorePanel.h"

KeyboardPlay* KeyboardPlay::instance = nullptr;

namespace {

bool Shift() { return eng::Input::GetKey("Left Shift") || eng::Input::GetKey("Right Shift"); }

// The screen direction of the key of the four (up, down, left, right) that went down this frame,
// or zero.
eng::Vec2 DirectionDown(const char* up, const char* down, const char* left, const char* right) {
    // One direction is returned even when several keys go down in the same frame; the earlier test
    // wins, so there are no diagonals.
    if (eng::Input::GetKeyDown(up)) return {0, 1};
    if (eng::Input::GetKeyDown(down)) return {0, -1};
    if (eng::Input::GetKeyDown(left)) return {-1, 0};
    if (eng::Input::GetKeyDown(right)) return {1, 0};
    return {0, 0};
}

// Exact comparison is enough, since DirectionDown returns literal zeros and ones.
bool IsZero(eng::Vec2 v) { return v.x == 0 && v.y == 0; }

// Empty without a main camera or for a car behind it; callers then leave that car out of the
// choice.
std::optional<eng::Vec2> ScreenPoint(const MovableController& car) {
    eng::Camera* camera = CameraController::MainCamera;
    if (!camera) return std::nullopt;
    const eng::Vec3 p = camera->WorldToScreenPoint(car.GetTransform()->Position());
    if (p.z <= 0) return std::nullopt; // behind the camera
    return eng::Vec2(p.x, p.y);
}

// Accepts null, so a selection that may have vanished can be passed in unchecked.
bool Selectable(const MovableController* car) {
    return car && car->GetGameObject()->ActiveInHierarchy() && car->IsInteractable() && !car->IsFinishing();
}

// The car the arrow leads to from `from`: within kMaxTurnDegrees of the direction, the nearest,
// with cars straight ahead preferred over cars off to the side.
MovableController* NextInDirection(const MovableController& from, eng::Vec2 direction) {
    const std::optional<eng::Vec2> origin = ScreenPoint(from);
    if (!origin) return nullptr;
    // The dot product of two unit vectors is the cosine of their angle, and a smaller angle has a
    // larger cosine, so the limit becomes a minimum.
    const float minCos = std::cos(glm::radians(KeyboardPlay::kMaxTurnDegrees));
    MovableController* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MovableController* car : LevelObjectsSpawner::movables) {
        if (car == &from || !Selectable(car)) continue;
        const std::optional<eng::Vec2> at = ScreenPoint(*car);
        if (!at) continue;
        const eng::Vec2 offset = *at - *origin;
        const float distance = glm::length(offset);
        // Cars that practically coincide on the screen have no usable direction, and the division
        // below needs a distance above zero.
        if (distance < 1) continue;
        const float alignment = glm::dot(offset / distance, direction);
        if (alignment < minCos) continue;
        // Straying from the arrow makes a car count as farther away. A car 100 pixels off dead
        // ahead (alignment 1) scores 100; one 90 pixels off with alignment 0.8 scores 90 * 1.2 =
        // 108 and loses.
        const float score = distance * (2 - alignment);
        if (score < bestScore) {
            bestScore = score;
            best = car;
        }
    }
    return best;
}

// The car shown nearest the middle of the screen: where a selection starts.
MovableController* NearestTheMiddle() {
    eng::Camera* camera = CameraController::MainCamera;
    if (!camera) return nullptr;
    const eng::Rect view = camera->PixelRect();
    // The view's own offset is added because the camera's pixel rectangle need not begin at the
    // screen's corner.
    const eng::Vec2 middle(view.x + view.width / 2, view.y + view.height / 2);
    MovableController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MovableController* car : LevelObjectsSpawner::movables) {
        if (!Selectable(car)) continue;
        const std::optional<eng::Vec2> at = ScreenPoint(*car);
        if (at && glm::length(*at - middle) < bestDistance) {
            bestDistance = glm::length(*at - middle);
            best = car;
        }
    }
    return best;
}

// The next selectable car in the lot's list after `from` (step +1) or before it (-1), wrapping.
MovableController* Cycle(const MovableController* from, int step) {
    const auto& cars = LevelObjectsSpawner::movables;
    const int count = static_cast<int>(cars.size());
    int start = -1;
    for (int i = 0; i < count; ++i)
        if (cars[static_cast<size_t>(i)] == from) start = i;
    // With no current car, a forward step must land on index 0 and a backward step on the last
    // one. With 5 cars, -1 + 1 gives 0, and 0 - 1 wraps to 4.
    if (start < 0) start = step > 0 ? -1 : 0;
    // Up to count steps are tried, so the search can come round to the starting car and return it
    // when no other is selectable. An empty list never enters the loop, which keeps the modulo
    // from dividing by zero.
    for (int n = 1; n <= count; ++n) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again: -1 among 5 cars becomes 4.
        MovableController* car = cars[static_cast<size_t>(((start + step * n) % count + count) % count)];
        if (Selectable(car)) return car;
    }
    return nullptr;
}

} // namespace

namespace {

// The screens with no frame that cover the whole lot.
bool IsFullScreen(const eng::GameObject& screen) {
    return screen.GetComponent<ChallengePanel>() || screen.GetComponent<StorePanel>() || screen.GetComponent<DecoratePanel>();
}

bool Reachable(const eng::Button& button) {
    return button.IsInteractable() && button.GetGameObject()->ActiveInHierarchy();
}

// The button that leaves a full screen, or null for a pop-up.
eng::Button* BackButton(const eng::GameObject& screen) {
    if (const auto* store = screen.GetComponent<StorePanel>()) return store->btnBack;
    if (const auto* challenges = screen.GetComponent<ChallengePanel>()) return challenges->btnBack;
    if (const auto* room = screen.GetComponent<DecoratePanel>()) return room->btnBack;
    return nullptr;
}

// The room's screen: the choice window's buttons while it is open (it stays in the tree, below
// the screen, while closed), else the screen's own and the icons shown over the room's places.
std::vector<eng::Button*> RoomButtons(const DecoratePanel& panel) {
    const eng::Transform* window = panel.decorateWindow ? panel.decorateWindow->GetTransform() : nullptr;
    const bool open = panel.decorateWindow && panel.decorateWindow->IsOpen();
    std::vector<eng::Button*> buttons;
    for (eng::Button* button : panel.GetGameObject()->GetComponentsInChildren<eng::Button>()) {
        const bool inWindow = window && button->GetTransform()->IsChildOf(window);
        // An open window admits only the buttons inside it, a closed one only those outside.
        // Without a window both sides are false and the reachable buttons of the screen pass.
        if (inWindow == open && Reachable(*button)) buttons.push_back(button);
    }
    const DecorateManager* decorate = DecorateManager::GetInstance();
    const RoomItem* room = decorate ? decorate->GetRoomItem() : nullptr;
    if (open || !room) return buttons;
    // The icons are reached through the room and appended last, so stepping forward visits the
    // screen's own buttons first.
    for (const FurnitureItem* place : room->furnitureItems) {
        const IconItem* icon = place ? place->Icon() : nullptr;
        if (icon && icon->btnIcon && Reachable(*icon->btnIcon)) buttons.push_back(icon->btnIcon);
    }
    return buttons;
}

} // namespace

eng::GameObject* TopPopup(eng::Transform* canvas) {
    if (!canvas) return nullptr;
    const auto& children = canvas->Children();
    // Later siblings are taken as lying above earlier ones, so the search runs from the end. A
    // child that is neither a full screen nor has an active "frame" is passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject* screen = (*it)->GetGameObject();
        if (!screen->ActiveInHierarchy()) continue;
        if (IsFullScreen(*screen)) return screen;
        eng::Transform* frame = (*it)->Find("frame");
        if (frame && frame->GetGameObject()->ActiveInHierarchy()) return screen;
    }
    return nullptr;
}

// The order of the result is the order in which the keys step through the buttons, and its first
// entry receives the initial focus. A null pop-up gives an empty list.
std::vector<eng::Button*> PopupButtons(eng::GameObject* popup) {
    std::vector<eng::Button*> buttons;
    if (!popup) return buttons;
    if (const DecoratePanel* room = popup->GetComponent<DecoratePanel>()) return RoomButtons(*room);
    for (eng::Button* button : popup->GetComponentsInChildren<eng::Button>())
        if (Reachable(*button)) buttons.push_back(button);
    return buttons;
}

void KeyboardPlay::Awake() { instance = this; }

void KeyboardPlay::OnDestroy() {
    // Another instance may have taken the pointer since; that one is kept.
    if (instance == this) instance = nullptr;
}

void KeyboardPlay::Update() {
    // Runs before Escape is read, so a pause screen closed by its own button is already accounted
    // for and Escape can open it afresh.
    FollowPauseScreen();
    if (eng::Input::GetKeyDown("Escape")) {
        OnEscape();
        return;
    }
    const bool shift = Shift();
    const eng::Vec2 arrow = DirectionDown("Up", "Down", "Left", "Right");
    // With Shift held the arrows drive and the move below is zero, so one press cannot both drive
    // a car and change the selection.
    const eng::Vec2 drive = shift ? arrow : DirectionDown("W", "S", "A", "D");
    const eng::Vec2 move = shift ? eng::Vec2(0, 0) : arrow;
    const int cycle = eng::Input::GetKeyDown("Tab") ? (shift ? -1 : 1) : 0;
    const bool enter = eng::Input::GetKeyDown("Return") || eng::Input::GetKeyDown("Keypad Enter");

    if (eng::GameObject* popup = TopPopup(canvas)) {
        Select(nullptr);
        // Needed here because the return skips the call at the end; with no car selected it hides
        // the marker.
        PlaceMarker();
        OnPopup(popup, move, cycle, enter);
        return;
    }
    Focus(nullptr);
    // Forgetting the pop-up makes the same one start at its first button when it comes up again.
    focusedPopup_ = nullptr;
    if (enter && GameController::StartStage && UITouchHandler::Enabled) {
        GameController::StartGame();
        eng::Log::Info("开始游戏");
        return;
    }
    OnLot(move, drive, cycle);
    // Comes after OnLot so that the marker stands at the selection made in this frame.
    PlaceMarker();
}

void KeyboardPlay::OnLot(eng::Vec2 arrow, eng::Vec2 drive, int cycle) {
    // Between levels and while touch input is off the selection is dropped, which also removes the
    // marker.
    if (!GameController::GameStage || GameController::WinStage || !UITouchHandler::Enabled) {
        Select(nullptr);
        return;
    }
    MovableController* selected = Selected();
    // A car that has begun to finish or can no longer be picked is let go, so the next arrow
    // starts again from the middle of the screen.
    if (!Selectable(selected)) selected = nullptr;
    if (!IsZero(arrow)) {
        MovableController* next = selected ? NextInDirection(*selected, arrow) : NearestTheMiddle();
        // An arrow that leads to no car leaves the selection as it was.
        if (next) selected = next;
    }
    if (cycle != 0) selected = Cycle(selected, cycle);
    Select(selected);
    // A drive key on a car that a press could pick is the swipe a finger would make that way.
    if (!IsZero(drive) && selected) UITouchHandler::Swipe(selected, drive * kSwipePixels);
}

void KeyboardPlay::OnPopup(eng::GameObject* popup, eng::Vec2 arrow, int cycle, bool enter) {
    const std::vector<eng::Button*> buttons = PopupButtons(popup);
    if (buttons.empty()) {
        Focus(nullptr);
        return;
    }
    int at = -1;
    // The list is rebuilt on each call, so the focus is looked up by button rather than by a
    // remembered index. A focused button that is no longer reachable leaves -1, and the focus
    // returns to the first.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == Focused()) at = static_cast<int>(i);
    int step = 0;
    if (focusedPopup_.Get() != popup || at < 0) {
        focusedPopup_ = popup;
        at = 0; // a pop-up that comes up focuses its first button
    } else {
        // Tab takes precedence over the arrows. Right and down go forward, left and up go back,
        // whatever the buttons' layout on the screen.
        step = cycle != 0 ? cycle : (arrow.x > 0 || arrow.y < 0) ? 1 : (arrow.x < 0 || arrow.y > 0) ? -1 : 0;
        const int count = static_cast<int>(buttons.size());
        // Wraps at both ends: with 4 buttons, stepping back from 0 gives 3.
        at = ((at + step) % count + count) % count;
    }
    Focus(buttons[static_cast<size_t>(at)]);
    // A list follows the focus the keys move; the focus a screen comes up with leaves the list
    // where the player left it.
    if (step != 0) BringIntoView(*buttons[static_cast<size_t>(at)]);
    // Submitting is the last step because the button's handler may close the screen these buttons
    // belong to.
    if (enter) eng::EventSystem::Submit(buttons[static_cast<size_t>(at)]->GetGameObject());
}

void KeyboardPlay::OnEscape() {
    SettingPanel* settings = SettingPanel::GetInstance();
    if (!settings) return;
    // The flag is set only where Escape itself opens the settings, further down; it does not tell
    // whether the panel was opened by other means.
    if (pauseScreen_) {
        // Its own close, as its button would: time runs again for the closing animation.
        if (!settings->IsClosing() && settings->btnClose) eng::EventSystem::Submit(settings->btnClose->GetGameObject());
        // Checked at once, so time is restored in this frame if the panel has started closing.
        FollowPauseScreen();
        return;
    }
    if (eng::GameObject* top = TopPopup(canvas)) {
        // A full screen is left as its back button leaves it; over a pop-up Escape does nothing:
        // that one asks for an answer first.
        if (eng::Button* back = BackButton(*top); back && Reachable(*back))
            eng::EventSystem::Submit(back->GetGameObject());
        return;
    }
    settings->ShowMe();
    pauseScreen_ = true;
    // Time stops only after a delay, which leaves the panel room to open while the clock still
    // runs. Passing this ties the call to the object, so that FollowPauseScreen can cancel it.
    eng::Tweens::DelayedCall(kPauseAfter, [this] {
        if (pauseScreen_) eng::Time::timeScale = 0;
    }, this);
}

void KeyboardPlay::FollowPauseScreen() {
    if (!pauseScreen_) return;
    const SettingPanel* settings = SettingPanel::GetInstance();
    // A panel that is closing counts as closed already, since its animation needs running time.
    const bool open = settings && settings->GetGameObject()->ActiveSelf() && !settings->IsClosing();
    if (open) return;
    pauseScreen_ = false;
    // A panel closed before the delay has passed still has its call pending; it is cancelled so
    // that it cannot stop the clock afterwards.
    eng::Tweens::Kill(this);
    eng::Time::timeScale = 1;
}

void KeyboardPlay::Select(MovableController* car) { selected_ = car; }

void KeyboardPlay::Focus(eng::Button* button) {
    // OnPopup calls this in each frame a pop-up is up, so an unchanged focus returns early. On a
    // change the old button goes back to scale 1, which takes 1 as the resting scale of the
    // buttons.
    if (Focused() == button) return;
    if (eng::Button* old = Focused()) old->GetTransform()->SetLocalScale(eng::Vec3(1));
    focused_ = button;
    if (button) button->GetTransform()->SetLocalScale(eng::Vec3(kFocusScale));
}

void KeyboardPlay::BringIntoView(eng::Button& button) {
    const auto* rect = button.GetGameObject()->GetComponent<eng::RectTransform>();
    // A button outside a scrolling list has no such parent and nothing moves.
    if (eng::ScrollRect* list = button.GetGameObject()->GetComponentInParent<eng::ScrollRect>(); list && rect)
        list->ScrollIntoView(*rect);
}

void KeyboardPlay::PlaceMarker() {
    MovableController* car = Selected();
    if (!marker) return;
    if (!car) {
        if (marker->ActiveSelf()) marker->SetActive(false);
        return;
    }
    if (!marker->ActiveSelf()) marker->SetActive(true);
    const eng::Transform& body = *car->GetTransform();
    // Height is fixed at 0 and only the turn about the vertical axis is copied, so the marker lies
    // flat even if the car is raised or tilted.
    marker->GetTransform().SetPosition({body.Position().x, 0, body.Position().z});
    marker->GetTransform().SetEulerAngles({0, body.EulerAngles().y, 0});
    // Half the footprint: x across the car, y along its z axis. A car without a box collider gets
    // a frame 1 wide and 2 long, before the margin.
    eng::Vec2 half(0.5f, 1);
    if (const eng::BoxCollider* box = car->GetGameObject()->GetComponent<eng::BoxCollider>())
        half = eng::Vec2(box->Size().x, box->Size().z) * 0.5f;
    half += kMarkerMargin;
    // Each bar is a unit cube: stretched along its side, thin across it.
    constexpr float kBar = 0.08f, kHeight = 0.04f;
    // Raising the centre by half the height rests the bar's underside on the marker's ground
    // level.
    const eng::Vec3 positions[4] = {{half.x, kHeight / 2, 0}, {-half.x, kHeight / 2, 0}, {0, kHeight / 2, half.y},
                                    {0, kHeight / 2, -half.y}};
    // The extra kBar closes the corners. With half = (1, 2) the end bars are 2.08 long and reach
    // 1.04 to each side, exactly the outer edge of the side bars centred at 1 and 0.08 thick.
    const eng::Vec3 scales[4] = {{kBar, kHeight, 2 * half.y + kBar}, {kBar, kHeight, 2 * half.y + kBar},
                                 {2 * half.x + kBar, kHeight, kBar}, {2 * half.x + kBar, kHeight, kBar}};
    for (int i = 0; i < 4; ++i) {
        if (!markerBars[i]) continue;
        markerBars[i]->SetLocalPosition(positions[i]);
        markerBars[i]->SetLocalScale(scales[i]);
    }
}
