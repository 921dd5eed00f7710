// The user-interface kit's pictures drawn in code: every icon stands inside its square with clear
// corners, and the rounded sprite is opaque inside and clear at its corners; a kit button's face
// sinks onto its lip while it is held.
#include <gtest/gtest.h>

#include "content/ui/Icons.h"
#include "content/ui/ShapeRaster.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace {

// Four bytes per pixel with alpha last: in a picture 64 wide, x = 63 in row 1 is byte (64 + 63) *
// 4 + 3 = 511. The caller keeps x and row in range.
int Alpha(const eng::Sprite& s, int x, int row) { return s.pixels[static_cast<size_t>((row * s.size.x + x) * 4 + 3)]; }

TEST(UiKitPictures, EveryIconIsDrawnInsideItsSquare) {
    // The cast relies on the icons being numbered from 0 without gaps.
    for (int i = 0; i < kIconCount; ++i) {
        const Icon icon = static_cast<Icon>(i);
        const eng::Sprite s = DrawIcon(icon, 64);
        // Fatal, because Alpha indexes the pixels unchecked.
        ASSERT_EQ(s.pixels.size(), 64u * 64u * 4u) << IconName(icon);
        // The limits below come to 341 and 3072 of 4096 pixels, so a nearly blank icon and a
        // filled square both fail.
        int opaque = 0;
        for (int row = 0; row < 64; ++row)
            for (int x = 0; x < 64; ++x) opaque += Alpha(s, x, row) > 128;
        EXPECT_GT(opaque, 64 * 64 / 12) << IconName(icon) << " covers a fair part of its square";
        EXPECT_LT(opaque, 64 * 64 * 3 / 4) << IconName(icon) << " is a shape, not a block";
        for (auto [x, row] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
            EXPECT_EQ(Alpha(s, x, row), 0) << IconName(icon) << " corner " << x << "," << row;
        EXPECT_EQ(s.name, "UI/icon/" + IconName(icon));
    }
}

TEST(UiKitPictures, ShapesPaintWithSoftEdgesAndErase) {
    ShapeRaster r(20, 20);
    // Shapes are in units of the whole picture. The box's left edge is at 0.5 - 0.225 = 0.275,
    // exactly the centre of pixel 5, (5 + 0.5) / 20, so that pixel is half covered.
    r.Fill([](eng::Vec2 p) { return shape::Box(p, {0.5f, 0.5f}, {0.225f, 0.225f}); }, {1, 0, 0, 1});
    EXPECT_EQ(r.Pixel(10, 10).a, 1) << "inside";
    EXPECT_EQ(r.Pixel(2, 10).a, 0) << "outside";
    EXPECT_NEAR(r.Pixel(5, 10).a, 0.5f, 0.01f) << "the edge runs through the pixel's centre";
    // The radius is 2 pixels. Pixel 10 has its centre 0.035 from the middle and is erased; pixel 6
    // is about 0.25 away and keeps its full alpha.
    r.Erase([](eng::Vec2 p) { return shape::Circle(p, {0.5f, 0.5f}, 0.1f); });
    EXPECT_EQ(r.Pixel(10, 10).a, 0) << "the hole";
    EXPECT_EQ(r.Pixel(6, 6).a, 1);
    EXPECT_EQ(r.Pixel(10, 10).r, 1) << "the colour stays under a hole, so filtering brings in no black";
}

TEST(UiKitPictures, TheKitRegistersItsSlicedShapesInEveryWorld) {
    // Each round destroys its world at the end, so the second shows that registering again works
    // and does not lean on the first.
    for (int run = 0; run < 2; ++run) {
        eng::World world;
        eng::Resources::AddContent(&kit::RegisterKitContent);
        const eng::Sprite* round = eng::Resources::Load<eng::Sprite>(kit::kRoundSprite);
        ASSERT_NE(round, nullptr);
        // A border above 0 is what lets the sprite stretch in the middle while its corners keep
        // their shape.
        EXPECT_GT(round->border.x, 0);
        EXPECT_EQ(Alpha(*round, 0, 0), 0) << "a rounded corner";
        EXPECT_EQ(Alpha(*round, round->size.x / 2, round->size.y / 2), 255);
        EXPECT_NE(eng::Resources::Load<eng::Sprite>(IconSprite(Icon::Magnet)), nullptr);
    }
}

TEST(UiKitButtons, TheFaceSinksWhileTheButtonIsHeld) {
    // Comes before the canvas is made, so that a screen size left by another test cannot move the
    // button.
    eng::Screen::Reset();
    eng::World world;
    eng::Resources::AddContent(&kit::RegisterKitContent);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Button* button = kit::AddButton(canvas, "btn", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, {0, 0}},
                                         "OK", kit::kGreen);
    const auto* face = kit::FaceOf(button)->GetComponent<eng::RectTransform>();
    // The press is aimed at the button's own rectangle and not at the face, which moves while
    // held.
    const eng::Vec2 centre = button->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect().Center();
    const float up = face->AnchoredPosition().y;
    // An idle frame first: the face must not move before the pointer goes down.
    world.Frame(1.0f / 60);
    EXPECT_EQ(face->AnchoredPosition().y, up);
    eng::Input::PushPointerDown(centre);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    // The minus binds first: half the lip downward, then 2 units back up.
    EXPECT_EQ(face->AnchoredPosition().y, -kit::kLip / 2 + 2) << "held: on its lip";
    eng::Input::PushPointerUp(centre);
    world.Frame(1.0f / 60);
    // Compared exactly with the starting height, so repeated presses cannot make the face drift.
    EXPECT_EQ(face->AnchoredPosition().y, up) << "released: up again";
}

} // namespace
