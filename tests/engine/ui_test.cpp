/*
 * Builds small canvases in a World and checks where their rectangles land on the screen, who
 * receives pointer input, and how text and keys are read. Pointer and wheel input is queued
 * through Input and handled in the next world.Frame, so a test pushes events, runs a frame and
 * then compares. PointerLog components write what they receive into one shared list, which shows
 * the order across objects. Screen points are pixels from the lower-left corner, and a reset
 * screen is 1080 x 1920, on which an overlay canvas has scale 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace eng;

namespace {

// Shared by all PointerLog components, so that one comparison shows both who was called and in
// which order. SetUp clears it.
std::vector<std::string> g_events;

// Logs every pointer event it receives as "<id>.<event>".
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IBeginDragHandler,
                    IDragHandler,
                    IEndDragHandler {
    std::string id;
    std::vector<Vec2> dragDeltas;
    explicit PointerLog(std::string i) : id(std::move(i)) {}
    void OnPointerDown(PointerEventData&) override { g_events.push_back(id + ".down"); }
    void OnPointerUp(PointerEventData&) override { g_events.push_back(id + ".up"); }
    void OnPointerClick(PointerEventData&) override { g_events.push_back(id + ".click"); }
    void OnBeginDrag(PointerEventData&) override { g_events.push_back(id + ".beginDrag"); }
    void OnDrag(PointerEventData& data) override {
        g_events.push_back(id + ".drag");
        // Press point minus current point, so a drag to the right gives a negative x.
        dragDeltas.push_back(data.pressPosition - data.position);
    }
    void OnEndDrag(PointerEventData&) override { g_events.push_back(id + ".endDrag"); }
};

using Events = std::vector<std::string>;

// Filled by position in the tests, so the order of the members matters. The size is added to the
// span between the anchors: with equal anchors it is the size itself, with spread anchors negative
// values are margins. The position moves the pivot away from its place between the anchors.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, position{0, 0};
};

RectTransform* AddRect(GameObject* parent, const std::string& name, const Layout& l) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors(l.anchorMin, l.anchorMax);
    rect->SetPivot(l.pivot);
    rect->SetSizeDelta(l.size);
    rect->SetAnchoredPosition(l.position);
    return rect;
}

Image* AddImage(GameObject* parent, const std::string& name, const Layout& l) {
    return AddRect(parent, name, l)->GetGameObject()->AddComponent<Image>();
}

// Anchors on opposite corners and no added size: the rectangle equals its parent's, whatever that
// is. Under the canvas that is the screen, under a button it is the button.
const Layout kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Allows a small error because the values pass through float scales and offsets; the label tells
// which case failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is global state. It is reset before and after a test, so that one that
        // shrinks the screen does not change the layout of the next.
        Screen::Reset();
        g_events.clear();
    }
    void TearDown() override { Screen::Reset(); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    void Press(Vec2 p) {
        Input::PushPointerDown(p);
        world.Frame(1.0f / 60);
    }
    void Drag(Vec2 p) {
        Input::PushPointerMove(p);
        world.Frame(1.0f / 60);
    }
    void Release(Vec2 p) {
        Input::PushPointerUp(p);
        world.Frame(1.0f / 60);
    }
    void Tap(Vec2 p) {
        // Both events wait for the same frame, so a tap also tests that the queue is worked
        // through in order and a short press is not lost.
        Input::PushPointerDown(p);
        Input::PushPointerUp(p);
        world.Frame(1.0f / 60);
    }

    World world;
};

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    // A 400 x 200 parent with its lower-left corner at screen (100, 300).
    RectTransform* parent = AddRect(canvas, "parent", {{0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 300}});

    struct Case {
        const char* name;
        Layout layout;
        Rect inParent;
    };
    // Centred: the anchor is at (200, 100), less half of 100 x 50 gives (150, 75). Top strip: the
    // top edge is 5 below 200, the height 30, so it starts at 165. Offset pivot: the anchors span
    // 100 to 300, so the width is 200 + 10 and x is 100 + 5.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, {150, 75, 100, 50}},
        {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}}, {10, 20, 30, 40}},
        {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {30, 40}, {-10, -20}}, {360, 140, 30, 40}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}}, {10, 20, 380, 160}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}}, {0, 165, 400, 30}},
        {"pivot at its upper-left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {0, 0}}, {200, 50, 100, 50}},
        {"stretched with an offset pivot", {{0.25f, 0}, {0.75f, 1}, {0, 0}, {10, 0}, {5, 0}}, {105, 0, 210, 200}},
    };
    for (const Case& c : cases) {
        RectTransform* child = AddRect(parent->GetGameObject(), c.name, c.layout);
        ExpectRect(child->RectInParent(), c.inParent, c.name);
        // The canvas has scale 1 here, so the screen rectangle is the one in the parent shifted by
        // the parent's corner.
        Rect onScreen = c.inParent;
        onScreen.x += 100;
        onScreen.y += 300;
        ExpectRect(child->ScreenRect(), onScreen, std::string(c.name) + " on screen");
    }

    // The parent growing moves and stretches its children by their anchors.
    RectTransform* topStrip = parent->GetTransform()->Find("top strip")->GetGameObject()->GetComponent<RectTransform>();
    // The strip stays 5 under the new top edge: 300 - 5 - 30 = 265, and its width follows the
    // parent to 600.
    parent->SetSizeDelta({600, 300});
    ExpectRect(topStrip->RectInParent(), {0, 265, 600, 30}, "top strip after the parent grew");
}

TEST_F(UiTest, OverlayCanvasScalesWithTheScreensShorterSide) {
    Screen::width = 540;
    Screen::height = 960;
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* corner = AddRect(canvas->GetGameObject(), "corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}});

    // The scale is the shorter side over 1080, so 540 gives 0.5 and the canvas is 960 / 0.5 = 1920
    // units high. No frame has run yet: the scale and rectangles have to be right when asked for.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->Rect()->Size(), Vec2(1080, 1920)) << "the layout keeps its 1080 reference width";
    // In canvas units the corner starts at (880, 1820) and is 200 x 100; half of that is the
    // expected rectangle.
    ExpectRect(corner->ScreenRect(), {440, 910, 100, 50}, "half-size screen");

    // A taller phone: the corner element follows the top edge, and its transform says so after a frame.
    Screen::width = 1080;
    Screen::height = 2400;
    world.Frame(1.0f / 60);
    ExpectRect(corner->ScreenRect(), {880, 2300, 200, 100}, "1080 x 2400 screen");
    // The pivot is the element's upper-right corner, so its position is the corner of the screen
    // itself.
    Vec3 pivot = corner->GetTransform()->Position();
    EXPECT_NEAR(pivot.x, 1080, 1e-3f);
    EXPECT_NEAR(pivot.y, 2400, 1e-3f);

    // Landscape: 1080 units from bottom to top, the widgets no larger than on a phone of that height.
    Screen::width = 1920;
    Screen::height = 1080;
    world.Frame(1.0f / 60);
    // The height is now the shorter side, which gives scale 1 and a canvas of 1920 units across.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(canvas->Rect()->Size(), Vec2(1920, 1080));
    ExpectRect(corner->ScreenRect(), {1720, 980, 200, 100}, "1920 x 1080 screen");
}

TEST_F(UiTest, TransformMovesAreTakenIntoTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    RectTransform* rect = AddRect(canvas, "moved", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
    // Anchors and pivot are at the lower-left corner and the scale is 1, so the screen position
    // and the anchored position are the same numbers. A layout that wrote its stored value back
    // would undo the move.
    rect->GetTransform()->SetPosition({500, 700, 0}); // as a move tween does
    world.Frame(1.0f / 60);
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(500, 700)) << "the frame's layout keeps the move";
    rect->SetAnchoredPosition({20, 30});
    // The setter reaches the transform at once; no frame runs in between.
    EXPECT_EQ(Vec2(rect->GetTransform()->Position()), Vec2(20, 30));
}

TEST_F(UiTest, ACanvasIsLaidOutAgainWhenItsTreeChanges) {
    Canvas* first = MakeCanvas("First");
    Canvas* second = MakeCanvas("Second");
    RectTransform* rect = AddRect(first->GetGameObject(), "moved", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 10}});
    RectTransform* corner = AddRect(second->GetGameObject(), "corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}});
    world.Frame(1.0f / 60);
    EXPECT_EQ(Vec2(rect->GetTransform()->Position()), Vec2(10, 10));

    // With false the local placement is kept instead of the place on the screen. The rectangle
    // keeps its offset of (10, 10), now from the corner's lower-left point (880, 1820), which
    // gives (890, 1830). It has also changed canvases, so both trees are affected.
    rect->GetTransform()->SetParent(corner->GetTransform(), false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Vec2(rect->GetTransform()->Position()), Vec2(890, 1830)) << "placed in the corner's rectangle";

    Screen::width = 540;
    Screen::height = 960;
    world.Frame(1.0f / 60);
    EXPECT_EQ(Vec2(rect->GetTransform()->Position()), Vec2(445, 915)) << "and there on a smaller screen";

    // The canvas owns its scale: the next layout replaces this value with 540 / 1080 = 0.5.
    first->GetTransform()->SetLocalScale({2, 2, 2});
    world.Frame(1.0f / 60);
    EXPECT_EQ(first->GetTransform()->LocalScale(), Vec3(0.5f)) << "an overlay canvas keeps the screen's scale";
}

TEST_F(UiTest, AnchoredMoveTween) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    RectTransform* window = AddRect(canvas, "window", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {800, 600}, {30, -600}});
    // Relative: from -600 by 640 to 40, and by 320 to -280 halfway. Only y is driven, so x keeps
    // its 30.
    UiTweens::AnchorPosY(window, 640, 0.5f).SetRelative().SetEase(Ease::Linear);
    world.Advance(0.25f);
    EXPECT_NEAR(window->AnchoredPosition().y, -280, 1e-3f);
    world.Advance(0.25f);
    EXPECT_EQ(window->AnchoredPosition(), Vec2(30, 40));
    EXPECT_NEAR(window->ScreenRect().y, 40, 1e-3f);

    UiTweens::AnchorPos(window, {0, 0}, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    GameObject::Destroy(window->GetGameObject());
    // The object is freed at the end of the first frame, so a second one gives the tweens a pass
    // without it before they are counted.
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Tweens::ActiveCount(), 0) << "the tween goes with its rectangle";
}

TEST_F(UiTest, TopmostTargetGetsThePress) {
    Canvas* low = MakeCanvas("Low", 0);
    Image* back = AddImage(low->GetGameObject(), "back", kFullScreen);
    Image* front = AddImage(low->GetGameObject(), "front", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0}});
    back->GetGameObject()->AddComponent<PointerLog>("back");
    front->GetGameObject()->AddComponent<PointerLog>("front");

    Press({100, 100});
    Release({100, 100});
    EXPECT_EQ(g_events, (Events{"front.down", "front.up", "front.click"})) << "the later sibling is drawn on top";

    // Between canvases the sorting order decides first, then the one later in the hierarchy.
    g_events.clear();
    Canvas* popup = MakeCanvas("Popup", 0);
    AddImage(popup->GetGameObject(), "cover", kFullScreen)->GetGameObject()->AddComponent<PointerLog>("cover");
    // Three taps, three rules: with 5 against 0 the lower canvas wins although it is older, with
    // 10 against 5 the popup wins, and with equal orders the popup wins as the later one in the
    // hierarchy.
    low->sortingOrder = 5;
    Tap({100, 100});
    popup->sortingOrder = 10;
    Tap({100, 100});
    low->sortingOrder = popup->sortingOrder = 0;
    Tap({100, 100});
    EXPECT_EQ(g_events, (Events{"front.down", "front.up", "front.click", "cover.down", "cover.up", "cover.click",
                                "cover.down", "cover.up", "cover.click"}));

    // A raycast target without any handler still takes the press: a panel shields what is behind it.
    g_events.clear();
    Image* shield = AddImage(popup->GetGameObject(), "shield", kFullScreen);
    Tap({100, 100});
    EXPECT_TRUE(g_events.empty());
    // The hits are sorted from front to back, so the first one is the graphic that takes the
    // press.
    EXPECT_EQ(world.GetScene().System<EventSystem>().RaycastAll({100, 100}).front().graphic, shield);
}

TEST_F(UiTest, ButtonInFrontOfTheSwipeSurfaceTakesPressAndClick) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    Image* surface = AddImage(canvas, "swipe", kFullScreen);
    // Fully transparent, yet still a target: hit testing does not depend on the colour's alpha.
    surface->color.a = 0;
    surface->GetGameObject()->AddComponent<PointerLog>("swipe");
    Image* art = AddImage(canvas, "btnClose", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    auto* button = art->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    // The first argument is the owner of the connection; here the button owns its own listener.
    button->onClick.AddListener(*button, [&] { ++clicks; });
    // A label on the button does not get in the way.
    GameObject* label = AddRect(art->GetGameObject(), "label", kFullScreen)->GetGameObject();
    label->AddComponent<Text>()->text = "OK";

    // The middle of the default screen, where both the button and its label lie over the surface.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(g_events.empty()) << "the surface behind the button hears nothing";

    // Pressing the button and letting go elsewhere is no click.
    Press({540, 960});
    Drag({900, 300});
    // The release is over the swipe surface, which is not told about it, because the press
    // belonged to the button.
    Release({900, 300});
    EXPECT_EQ(clicks, 1);

    // Beside the button the swipe surface gets the press.
    Tap({100, 100});
    // This tap is all the list holds, so the earlier release at (900, 300) left nothing in it
    // either.
    EXPECT_EQ(g_events, (Events{"swipe.down", "swipe.up", "swipe.click"}));

    button->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a button that is not interactable still takes the press but does not click";
}

// A listener on a button of another object, such as a controller on the HUD's buttons. Under the
// address sanitizer a listener that outlived its owner was a heap-use-after-free on the next
// click; its connection now goes with its owner.
struct ClickCounter : Component {
    int clicks = 0;
    void Listen(Button* button) {
        // The lambda holds a bare pointer to this component. Passing the component as owner is
        // what removes the connection before that pointer can dangle.
        button->onClick.AddListener(*this, [this] { ++clicks; });
    }
};

TEST_F(UiTest, AClickListenerGoesWithItsOwner) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    Image* art = AddImage(canvas, "btnRetry", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    auto* button = art->GetGameObject()->AddComponent<Button>();
    auto* gone = GameObject::Create("Controller")->AddComponent<ClickCounter>();
    auto* kept = GameObject::Create("Other")->AddComponent<ClickCounter>();
    gone->Listen(button);
    kept->Listen(button);
    Tap({540, 960});
    EXPECT_EQ(gone->clicks, 1);

    GameObject::Destroy(gone->GetGameObject());
    world.Frame(1.0f / 60); // freed at the end of the frame
    // Checked before the next click, so the connection has to go with its owner and not only when
    // the button tries to call it.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    Tap({540, 960});
    EXPECT_EQ(kept->clicks, 2) << "the other listener still hears the button";
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
}

TEST_F(UiTest, DragAndReleaseGoToThePressedObject) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    auto* left = AddImage(canvas, "left", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                     ->GetGameObject()
                     ->AddComponent<PointerLog>("left");
    AddImage(canvas, "right", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        ->GetGameObject()
        ->AddComponent<PointerLog>("right");

    // The whole gesture is queued for one frame, and each move must still arrive as its own drag
    // event.
    Input::PushPointerDown({200, 500});
    Input::PushPointerMove({230, 500});
    // The object that took the press keeps the gesture; the right half hears nothing, neither the
    // drag nor the release.
    Input::PushPointerMove({800, 460}); // now over the right half
    Input::PushPointerUp({800, 460});
    world.Frame(1.0f / 60);

    EXPECT_EQ(g_events, (Events{"left.down", "left.beginDrag", "left.drag", "left.drag", "left.up", "left.endDrag"}))
        << "no click: the release is over another object";
    // From the press at (200, 500): 200 - 230 = -30, then 200 - 800 = -600 and 500 - 460 = 40.
    // Both count from the press and not from the previous move.
    EXPECT_EQ(left->dragDeltas, (std::vector<Vec2>{{-30, 0}, {-600, 40}}));
    EXPECT_EQ(world.GetScene().System<EventSystem>().PressedObject(), nullptr);
}

// A list of buttons in a 1000-unit viewport: the finger and the wheel move it between its ends; a
// drag past the threshold that starts on a button clicks nothing, a small jiggle still clicks.
TEST_F(UiTest, AScrollRectFollowsTheFingerAndTheWheelBetweenItsEnds) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    RectTransform* viewport = AddRect(canvas, "list", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 1000}, {0, 0}});
    viewport->GetGameObject()->AddComponent<Image>();
    RectTransform* content = AddRect(viewport->GetGameObject(), "content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 2500}, {0, 0}});
    auto* list = viewport->GetGameObject()->AddComponent<ScrollRect>();
    list->content = content;
    Image* art = AddImage(content->GetGameObject(), "button", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {400, 200}, {0, 0}});
    int clicks = 0;
    auto* button = art->GetGameObject()->AddComponent<Button>();
    button->onClick.AddListener(*button, [&] { ++clicks; });
    // The content is 2500 high in a viewport of 1000, which leaves 1500 to scroll; at offset 0
    // their top edges meet.
    EXPECT_FLOAT_EQ(list->MaxOffset(), 1500);

    // The button's middle: 100 units under the viewport's top at 1000.
    const Vec2 onButton{540, 900};
    Press(onButton);
    Drag(onButton + Vec2(0, 6));
    Release(onButton + Vec2(0, 6));
    EXPECT_EQ(clicks, 1) << "within the threshold the press stays the button's";
    EXPECT_FLOAT_EQ(list->Offset(), 0);

    Press(onButton);
    Drag(onButton + Vec2(0, 30));
    Drag(onButton + Vec2(0, 60));
    Release(onButton + Vec2(0, 60));
    // The offset is the whole way from the press, including the part covered before the drag was
    // recognised.
    EXPECT_FLOAT_EQ(list->Offset(), 60);
    EXPECT_EQ(clicks, 1) << "the release lands on the button it started on, but the list took the press";

    struct Turn {
        float notches, offset;
    } turns[] = {{-2, 300}, {1, 180}, {-100, 1500}, {100, 0}};
    for (const Turn& turn : turns) {
        Input::PushScroll({540, 500}, {0, turn.notches});
        world.Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(list->Offset(), turn.offset) << turn.notches;
    }
    // The viewport ends at y = 1000, so this point lies above it.
    Input::PushScroll({540, 1500}, {0, -2});
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(list->Offset(), 0) << "a turn outside the list does not move it";
}

TEST_F(UiTest, CanvasGroupsLetPressesThroughAndLockButtons) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    AddImage(canvas, "back", kFullScreen)->GetGameObject()->AddComponent<PointerLog>("back");
    Image* panelArt = AddImage(canvas, "panel", kFullScreen);
    auto* group = panelArt->GetGameObject()->AddComponent<CanvasGroup>();
    Image* buttonArt = AddImage(panelArt->GetGameObject(), "button", {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}});
    auto* button = buttonArt->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(*button, [&] { ++clicks; });

    group->interactable = false;
    // The locked panel still takes the press. If it let it through, the events of "back" would
    // show up in the list compared below.
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    group->interactable = true;
    // The setting covers the whole subtree: the button is interactable again but cannot be
    // reached.
    group->blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(g_events, (Events{"back.down", "back.up", "back.click"})) << "the panel and its children let it through";

    group->alpha = 0.5f;
    buttonArt->color.a = 0.5f;
    // The group's alpha multiplies the graphic's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(buttonArt->DrawColor().a, 0.25f);
}

TEST_F(UiTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    AddImage(canvas, "back", kFullScreen)->GetGameObject()->AddComponent<PointerLog>("back");
    GameObject* holder = AddRect(canvas, "holder", kFullScreen)->GetGameObject();
    Image* front = AddImage(holder, "front", kFullScreen);
    front->GetGameObject()->AddComponent<PointerLog>("front");

    // Three ways out of hit testing, one per tap: an inactive parent, a disabled component, and a
    // graphic that is no raycast target. Each is undone before the next, so that it is tested
    // alone.
    holder->SetActive(false);
    Tap({10, 10});
    holder->SetActive(true);
    front->SetEnabled(false);
    Tap({10, 10});
    front->SetEnabled(true);
    front->raycastTarget = false;
    Tap({10, 10});
    EXPECT_EQ(g_events, (Events{"back.down", "back.up", "back.click", "back.down", "back.up", "back.click",
                                "back.down", "back.up", "back.click"}));

    // A pop-up frame scaled to nothing vertically cannot be hit either.
    front->raycastTarget = true;
    // A zero scale leaves the graphic active, enabled and a target, but without any area to hit.
    front->GetTransform()->SetLocalScale({1, 0, 1});
    g_events.clear();
    Tap({10, 10});
    EXPECT_EQ(g_events, (Events{"back.down", "back.up", "back.click"}));
}

TEST_F(UiTest, RichTextColourRuns) {
    const Color white{1, 1, 1, 1};
    const Color yellow{0xFD / 255.0f, 0xFD / 255.0f, 0, 1};
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A nested colour gives way to the outer one when it closes, so "d" is red again. Eight digits
    // carry an alpha, 0x80 being 128 of 255. What is not a known tag stays as text: a colour name
    // together with its closing tag, a closing tag without an opening one, and a lone "<". A
    // colour left open lasts to the end.
    const Case cases[] = {
        {"LEVEL 3", {{"LEVEL 3", white}}},
        {"Avoid the <color=#FDFD00>Grandma!</color>", {{"Avoid the ", white}, {"Grandma!", yellow}}},
        {"<color=#fdfd00>CHALLENGES</color>\n Try", {{"CHALLENGES", yellow}, {"\n Try", white}}},
        {"a<color=#FF0000>b<color=#FDFD00>c</color>d</color>e",
         {{"a", white}, {"b", red}, {"c", yellow}, {"d", red}, {"e", white}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", white}}},
        {"a</color>b", {{"a</color>b", white}}},
        {"<color=#FF0000>open to the end", {{"open to the end", red}}},
        {"1 < 2", {{"1 < 2", white}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, white), c.runs) << c.text;

    // A label's runs fade with it.
    std::vector<TextRun> faded = ParseRichText("x<color=#FF0000>y</color>", {1, 1, 1, 0.5f});
    // The tag gives full alpha, which is multiplied by the label's 0.5, so coloured words do not
    // stay solid while the rest fades.
    EXPECT_FLOAT_EQ(faded[1].color.a, 0.5f);

    Text* label = GameObject::Create("label")->AddComponent<Text>();
    label->text = "Release the ambulance in <color=#FDFD00>12</color> steps!";
    EXPECT_EQ(label->PlainText(), "Release the ambulance in 12 steps!");
    label->richText = false;
    EXPECT_EQ(label->PlainText(), label->text);
}

TEST_F(UiTest, ScreenPointToLocalPointInRectangle) {
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    // Centred on the screen, turned a quarter turn anticlockwise and doubled.
    RectTransform* rect = AddRect(canvas, "finger", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}});
    rect->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    rect->GetTransform()->SetLocalScale({2, 2, 1});

    Vec2 local;
    // The point is 20 pixels above the centre. After the quarter turn up is the rectangle's own
    // +x, and the doubling halves the distance, so the local point is (10, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {540, 980}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // 40 pixels to the left of the centre is the rectangle's own +y, halved to 20.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {500, 960}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);
    // The rotated rectangle spans 100 pixels across and 200 up.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {540 - 45, 960 + 95}));
    // Beyond the 50 pixels the turned rectangle reaches sideways, but inside the 100 it would
    // reach without the turn, so a test that ignored the rotation would fail here.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {540 + 60, 960}));

    // On a half-width screen the same layout takes half the pixels.
    Screen::width = 540;
    Screen::height = 960;
    // The centre is now (270, 480) and the canvas scale 0.5 cancels the doubling, so 200 pixels
    // below the centre are -200 along the local x.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 280}, nullptr, local));
    EXPECT_NEAR(local.x, -200, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);

    rect->GetTransform()->SetLocalScale({2, 0, 1});
    // A scale of zero has no inverse, so there is no local point and the call reports failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {270, 480}, nullptr, local));
}

TEST_F(UiTest, WorldSpaceCanvasIsHitThroughItsCameraRay) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetPosition({3, 12, 2});
    cameraObject->GetTransform().SetEulerAngles({60, 0, 0});

    // A panel lying on the lot, 100 canvas units to a world unit, with a button in its middle.
    auto* canvas = GameObject::Create("WinCanvas")->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->worldCamera = camera;
    Image* panel = canvas->GetGameObject()->AddComponent<Image>();
    Transform& plane = *canvas->GetTransform();
    plane.SetPosition({3, 0.01f, 5});
    // Turns the panel flat, so that canvas x runs along world x and canvas y along world z.
    plane.SetEulerAngles({90, 0, 0});
    plane.SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->Rect()->SetSizeDelta({600, 800});
    Image* bonus = AddImage(canvas->GetGameObject(), "btnBonus", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    auto* button = bonus->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener(*button, [&] { ++clicks; });

    ExpectRect(bonus->Rect()->RectInCanvas(), {-100, -50, 200, 100}, "button in the canvas plane");

    // At 0.01 per unit the button covers 2 x 1 world units around (3, 5): x from 2 to 4 and z from
    // 4.5 to 5.5. The first point is just inside its corner. The second, at x = 4.1, is just
    // outside it but still on the panel. Both are taken at height 0, and the panel's height of
    // 0.01 shifts them far less than that margin.
    Vec2 onButton(camera->WorldToScreenPoint({3.9f, 0, 5.4f}));
    Vec2 beside(camera->WorldToScreenPoint({4.1f, 0, 5}));
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    Tap(beside);
    EXPECT_EQ(clicks, 1);
    std::vector<UiHit> hits = world.GetScene().System<EventSystem>().RaycastAll(beside);
    // Beside the button only the panel is hit, and the hit names the camera whose ray found it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, panel);
    EXPECT_EQ(hits[0].camera, camera);

    // An overlay is above the world whatever the sorting orders.
    canvas->sortingOrder = 10;
    // The overlay has sorting order 0 against 10 and still takes the tap.
    AddImage(MakeCanvas("Hud")->GetGameObject(), "cover", kFullScreen)->GetGameObject()->AddComponent<PointerLog>("hud");
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g_events, (Events{"hud.down", "hud.up", "hud.click"}));

    // A tap on the 3D button through physics reaches it as a submit event.
    EXPECT_TRUE(EventSystem::Submit(bonus->GetGameObject()));
    EXPECT_EQ(clicks, 2);
    // The canvas object carries an image but no button, so nothing handles the submit and the call
    // says so.
    EXPECT_FALSE(EventSystem::Submit(canvas->GetGameObject()));
}

TEST_F(UiTest, KeyDownLastsOneFrameAndHeldUntilReleased) {
    Input::PushKeyDown("W");
    EXPECT_FALSE(Input::GetKeyDown("W")) << "the key belongs to the next frame";
    world.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetKey("W"));
    world.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetKey("W"));
    Input::PushKeyUp("W");
    // No frame has run since the release: letting go takes effect at once, while a press waits for
    // the next frame.
    EXPECT_FALSE(Input::GetKey("W"));

    // Pressed and let go between two frames: still seen for one frame.
    Input::PushKeyDown("F12");
    // The press is still waiting when its release arrives. It must not be cancelled, or a quick
    // key stroke between two slow frames would go unseen.
    Input::PushKeyUp("F12");
    world.Frame(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("F12"));
    world.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetKey("F12"));
}

} // namespace
