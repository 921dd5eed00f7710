/*
 * Builds pointer gestures as lists of events and finds the screen points where a press will have
 * the wanted effect. Candidate points go through the UI event system first or last, and for cars
 * also through a ray from the main camera, so a returned point has passed the game's own tests.
 * The canvases are laid out before the press tests. Nothing here plays a gesture: the functions
 * return it, and PushPointer queues one step of it. The points hold for the current frame's
 * camera, cars and UI, so a gesture should be built just before it is played.
 */
#include "app/driver/PointerGesture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraController.h"
#include "level/Level.h"
#include "simulation/GameLayers.h"
#include "simulation/MovableController.h"
#include "simulation/UITouchHandler.h"
#include "simulation/Yaw.h"

namespace {

// The far edges are outside: at a width of 1000, x = 999.5 is on the screen and x = 1000 is not.
bool OnScreen(eng::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(eng::Screen::width) &&
           p.y < static_cast<float>(eng::Screen::height);
}

// Lay out the canvases before calling this. A point where nothing takes the press counts as not
// reaching the swipe input.
bool SwipeInputGets(eng::EventSystem& events, eng::Vec2 p) {
    eng::GameObject* receiver = events.PressReceiverAt(p);
    return receiver && receiver->GetComponent<UITouchHandler>();
}

// The car that the swipe input's ray picks at this point, as the press will.
const MovableController* CarPickedAt(const eng::Camera& camera, eng::Vec2 p) {
    eng::RaycastHit hit;
    // The layer mask keeps the ray to the movables' layer, so colliders on other layers neither
    // block nor get picked.
    if (!eng::Physics::Raycast(camera.ScreenPointToRay(p), hit, UITouchHandler::kCarRayLength,
                               1 << GameLayers::kMoveable))
        return nullptr;
    // The collider may sit on a child of the car, hence the search up through the parents.
    return hit.collider->GetGameObject()->GetComponentInParent<MovableController>();
}

} // namespace

void PushPointer(const PointerStep& step) {
    switch (step.type) {
    case eng::PointerEventType::Down: eng::Input::PushPointerDown(step.position); break;
    case eng::PointerEventType::Move: eng::Input::PushPointerMove(step.position); break;
    case eng::PointerEventType::Up: eng::Input::PushPointerUp(step.position); break;
    case eng::PointerEventType::Scroll: eng::Input::PushScroll(step.position, step.scrollDelta); break;
    }
}

PointerGesture TapGesture(eng::Vec2 point) {
    return {{eng::PointerEventType::Down, point}, {eng::PointerEventType::Up, point}};
}

PointerGesture ScrollGesture(eng::Vec2 point, float notches) {
    return {{eng::PointerEventType::Scroll, point, {0, notches}}};
}

PointerGesture ScrollTowardGesture(const eng::RectTransform& list, const eng::RectTransform& item) {
    const eng::Rect view = list.ScreenRect(), at = item.ScreenRect();
    // With a list from y = 100 to 500, an item from 450 to 530 sticks out at the top; its centre,
    // 490, is above the list's, 300, so the turn is +1. An item taller than the list never passes
    // this test, so a loop of such turns needs its own limit.
    if (at.y >= view.y && at.y + at.height <= view.y + view.height) return {};
    // Up the screen is back toward the top of the list.
    return ScrollGesture(view.Center(), at.Center().y > view.Center().y ? 1.0f : -1.0f);
}

PointerGesture SwipeGesture(eng::Vec2 from, eng::Vec2 to, int steps) {
    PointerGesture gesture{{eng::PointerEventType::Down, from}};
    // Counting from 1 to steps makes the last move land exactly on `to`, before the release there.
    // Four steps over 120 pixels stop at 30, 60, 90 and 120, which makes six events with the press
    // and release. With zero steps the loop is skipped, and with it the division.
    for (int i = 1; i <= steps; ++i)
        gesture.push_back(
            {eng::PointerEventType::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
    gesture.push_back({eng::PointerEventType::Up, to});
    return gesture;
}

namespace {

// The points of the car on the screen, in the order tried, where the swipe input gets the press
// and its ray picks this car: the middle of the car on the ground first; then higher up and
// toward its ends, for a car that a nearer one hides or a button covers there.
std::vector<eng::Vec3> CarPressSpots(eng::Scene& scene, const eng::Camera& camera, const MovableController& car) {
    auto& events = scene.System<eng::EventSystem>();
    // Must come before the press tests below, which depend on where the buttons lie.
    events.LayoutCanvases();
    // For a size.y of 4 this is 1.2 units along the car's heading, short of its ends. Without data
    // it is zero, and the spots ahead and behind fall on the middle ones.
    const eng::Vec3 ahead = Yaw::Forward(car.Euler().y) *
                            (car.Data() ? 0.3f * static_cast<float>(car.Data()->element->fieldElement.size.y) : 0.0f);
    const eng::Vec3 up{0, 0.5f, 0};
    const eng::Vec3 offsets[] = {eng::Vec3(0), up, ahead, -ahead, ahead + up, up - ahead};
    std::vector<eng::Vec3> spots;
    for (const eng::Vec3& offset : offsets) {
        const eng::Vec3 world = car.Position() + offset;
        const eng::Vec3 from = camera.WorldToScreenPoint(world);
        const eng::Vec2 press(from);
        // The depth test comes first because a point behind the camera has no meaningful screen
        // position. Comparing with &car also rejects a ray that hits nothing or a nearer car.
        if (from.z > 0 && OnScreen(press) && CarPickedAt(camera, press) == &car && SwipeInputGets(events, press))
            spots.push_back(world);
    }
    return spots;
}

const char* const kNoCarPoint =
    "no point of the car can be pressed: it is behind the camera, off the screen, hidden by another car or under a button";

} // namespace

PointerGesture CarSwipeGesture(eng::Scene& scene, const MovableController& car, const eng::Vec3& direction,
                               std::string& error) {
    const eng::Camera* camera = CameraController::MainCamera;
    if (!camera) {
        error = "there is no main camera";
        return {};
    }
    const std::vector<eng::Vec3> spots = CarPressSpots(scene, *camera, car);
    // Spots come in order of preference, and a later one is used only if the direction has no
    // visible length at those before it.
    for (const eng::Vec3& world : spots) {
        const eng::Vec2 press(camera->WorldToScreenPoint(world));
        const eng::Vec2 screenDirection = eng::Vec2(camera->WorldToScreenPoint(world + direction)) - press;
        // A direction that points almost straight along the view shrinks to nearly nothing on the
        // screen, and normalizing it would divide by about zero.
        if (glm::length(screenDirection) < 1e-3f) continue;
        // Normalizing makes the drag equally long however far the car is: a screen direction of
        // (3, 4) becomes (0.6, 0.8), and the finger travels (72, 96) pixels.
        return SwipeGesture(press, press + glm::normalize(screenDirection) * kCarSwipeLength, kCarSwipeSteps);
    }
    // Tells a car that cannot be pressed from one that can, but whose direction failed the length
    // test at every spot.
    error = spots.empty() ? kNoCarPoint : "the direction does not show on the screen";
    return {};
}

PointerGesture CarTapGesture(eng::Scene& scene, const MovableController& car, std::string& error) {
    const eng::Camera* camera = CameraController::MainCamera;
    if (!camera) {
        error = "there is no main camera";
        return {};
    }
    const std::vector<eng::Vec3> spots = CarPressSpots(scene, *camera, car);
    if (spots.empty()) {
        error = kNoCarPoint;
        return {};
    }
    // The first spot is the most preferred one that passed, so the middle of the car wins whenever
    // it can be pressed.
    return TapGesture(eng::Vec2(camera->WorldToScreenPoint(spots.front())));
}

bool ButtonPressPoint(eng::Scene& scene, eng::GameObject& button, eng::Vec2& point, std::string& error) {
    auto* widget = button.GetComponent<eng::Button>();
    auto* rect = button.GetComponent<eng::RectTransform>();
    // The tests run from the button itself to its surroundings, and the first failure sets the
    // reason. The reasons have no subject, so they read on after the button's name.
    if (!widget || !rect) {
        error = "is not a button";
        return false;
    }
    if (!widget->IsActiveAndEnabled()) {
        error = "is not shown";
        return false;
    }
    auto& events = scene.System<eng::EventSystem>();
    // The centre read next comes from the layout, so this has to run first.
    events.LayoutCanvases();
    const eng::Vec2 centre = rect->ScreenRect().Center();
    if (!OnScreen(centre)) {
        error = "is off the screen";
        return false;
    }
    eng::GameObject* receiver = events.PressReceiverAt(centre);
    // The receiver must be this very object; a child or parent that takes the press itself counts
    // as another receiver.
    if (receiver != &button) {
        error = "does not get the press at its centre; ";
        if (receiver) {
            error += receiver->Path() + " does";
        } else {
            // A picture that takes no press lies over it, such as the backdrop of a pop-up that
            // is still closing: it swallows the press.
            const std::vector<eng::UiHit> hits = events.RaycastAll(centre);
            error += hits.empty() ? std::string("nothing does") : hits.front().gameObject->Path() + " covers it and takes no press";
        }
        return false;
    }
    point = centre;
    return true;
}

bool FreeTouchPoint(eng::Scene& scene, eng::Vec2& point) {
    auto& events = scene.System<eng::EventSystem>();
    events.LayoutCanvases();
    const eng::Camera* camera = CameraController::MainCamera;
    // From the middle of the screen outwards, on a coarse grid.
    const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
    // Tries up to 35 points, row by row: on a 1000 by 800 screen first (500, 400), then (300,
    // 400). When none fits, `point` keeps its old value.
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f})
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const eng::Vec2 p{fx * w, fy * h};
            // Without a camera the car test is skipped and the UI alone decides.
            if (!SwipeInputGets(events, p) || (camera && CarPickedAt(*camera, p))) continue;
            point = p;
            return true;
        }
    return false;
}
