// Canvases through the real renderer: overlay texts with colour runs, images with sprites and
// fill amounts, canvas-group alpha, and a world-space panel on the lot.
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"

using namespace eng;
using namespace render_test;

namespace {

// Sets up canvases of a few graphics, renders them to an image and judges the result by probing
// single pixels or counting those of one colour. SetUp gives each test a camera and an empty
// canvas, and Add hangs a graphic on it from a Layout. A test then sets the graphic's fields,
// calls Render and measures inside the graphic's screen rectangle, whose y grows upwards. A
// FrameImage is a finished picture, so a field changed afterwards shows only in the next Render.
struct Layout {
    Vec2 anchor;
    Vec2 size;
    Vec2 position;
};

class UiRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base set-up only returns from that function, so without this check the
        // canvas would still be built here.
        if (IsSkipped()) return;
        BuildCamera(); // over the sky alone, so that every coloured pixel is the canvas's
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // A null parent means the fixture's own canvas. Both anchors are the same point, so the size
    // delta is the whole size, whatever the parent measures: {{0.5, 1}, {1000, 200}, {0, -150}}
    // gives 1000 by 200 units, placed 150 units down from the middle of the parent's top edge.
    template <class T>
    T* Add(const std::string& name, const Layout& layout, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas->GetGameObject());
        T* graphic = o->AddComponent<T>();
        RectTransform* rect = graphic->Rect();
        rect->SetAnchors(layout.anchor, layout.anchor);
        rect->SetSizeDelta(layout.size);
        rect->SetAnchoredPosition(layout.position);
        return graphic;
    }

    // A point of the element's screen rectangle, given as fractions of it.
    static FrameImage::Rgba AtFraction(const FrameImage& frame, const Graphic* g, Vec2 f) {
        return pixels::AtFraction(frame, g->Rect()->ScreenRect(), f);
    }

    // Stays null in a skipped test, whose body gtest does not run.
    Canvas* canvas = nullptr;
};

// The limits of these three tests exclude each other, so no pixel counts twice: an even blend of
// red and green is neither Red nor Green, and Yellow needs both channels above 220.
bool Red(const FrameImage::Rgba& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool Green(const FrameImage::Rgba& p) { return p.g > 200 && p.r < 60 && p.b < 60; }
bool Yellow(const FrameImage::Rgba& p) { return p.r > 220 && p.g > 220 && p.b < 40; }
using pixels::CountIn;
using pixels::Magenta;

TEST_F(UiRender, TextDrawsEachColourRunInsideItsRectangle) {
    Text* label = Add<Text>("txtLevel", {{0.5f, 1}, {1000, 200}, {0, -150}});
    // The tag colours STOP alone; GO takes the label's own green. Each run can therefore be
    // counted by its colour, red to the left and green to the right.
    label->text = "<color=#FF0000>STOP</color> GO";
    label->fontSize = 120;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color{0, 1, 0, 1};
    FrameImage frame = Render("ui_text");

    Rect r = label->Rect()->ScreenRect();
    EXPECT_GT(CountIn(frame, r, Red), 300);
    EXPECT_GT(CountIn(frame, r, Green), 150);
    EXPECT_EQ(Count(frame, Red) - CountIn(frame, r, Red), 0) << "no glyph outside the label";
    // Centred: ink on both sides of the middle, none near the left edge.
    EXPECT_GT(CountIn(frame, Rect{r.x, r.y, r.width / 2, r.height}, Red), 100);
    EXPECT_GT(CountIn(frame, Rect{r.x + r.width / 2, r.y, r.width / 2, r.height}, Green), 100);
    EXPECT_EQ(CountIn(frame, Rect{r.x, r.y, r.width * 0.15f, r.height}, Red), 0);

    // Alignment moves the glyphs but not the rectangle, so r still holds. The strip that had to be
    // empty, 150 of 1000 units, must now have ink.
    label->alignment = TextAnchor::MiddleLeft;
    FrameImage moved = Render();
    EXPECT_GT(CountIn(moved, Rect{r.x, r.y, r.width * 0.15f, r.height}, Red), 50) << "the left edge now";
}

TEST_F(UiRender, LongTextWrapsAtSpacesWithinItsWidth) {
    Text* label = Add<Text>("txtTip", {{0.5f, 0.5f}, {600, 400}, {0, 0}});
    label->text = "AVOID THE GRANDMA";
    label->fontSize = 80;
    label->alignment = TextAnchor::UpperLeft;
    label->color = Color{1, 0, 0, 1};
    FrameImage frame = Render("ui_wrap");
    Rect r = label->Rect()->ScreenRect();
    EXPECT_EQ(Count(frame, Red), CountIn(frame, r, Red)) << "every word stays inside the width";
    // The band lies 100 to 180 units below the top of the 400-unit box, about where a second line
    // of 80-unit type falls when the text starts at the top.
    Rect secondLine{r.x, r.y + r.height - 0.45f * r.height, r.width, 0.2f * r.height};
    EXPECT_GT(CountIn(frame, secondLine, Red), 100) << "a second line";
}

TEST_F(UiRender, FilledImagesShowOnlyTheirFilledPart) {
    // The two probe points are fractions from the lower left corner. Half a horizontal fill covers
    // x below 0.5, so 0.25 is yellow and 0.75 is not; a quarter of the radial fill covers the
    // upper right quadrant alone.
    struct Case {
        FillMethod method;
        float amount;
        Vec2 filled, empty;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Vertical, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Radial360, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}}, // clockwise from the top
    };
    Image* bar = Add<Image>("imageProcess", {{0.5f, 0.2f}, {400, 400}, {0, 0}});
    bar->color = Color{1, 1, 0, 1};
    bar->type = ImageType::Filled;
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->SetFillAmount(c.amount);
        FrameImage frame = Render("ui_fill_" + std::to_string(static_cast<int>(c.method)));
        EXPECT_TRUE(Yellow(AtFraction(frame, bar, c.filled))) << "method " << static_cast<int>(c.method);
        EXPECT_FALSE(Yellow(AtFraction(frame, bar, c.empty))) << "method " << static_cast<int>(c.method);
    }
}

TEST_F(UiRender, SpritePixelsKeepTheirPlaceAndHiddenGroupsDrawNothing) {
    // Two by two RGBA texels, row by row from the top: red and green, then blue and white.
    Sprite checker{"Checker", {2, 2}, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    Resources::RegisterSprite("UI/Checker", checker);
    Image* icon = Add<Image>("imageIcon", {{0.5f, 0.5f}, {300, 300}, {0, 0}});
    icon->sprite = "UI/Checker";

    GameObject* panel = GameObject::Create("HiddenPanel", canvas->GetGameObject());
    // The image below is opaque magenta itself, so only its parent's group alpha can keep it out
    // of the frame.
    panel->AddComponent<CanvasGroup>()->alpha = 0;
    Add<Image>("imageBack", {{0.5f, 0.8f}, {300, 300}, {0, 0}}, panel)->color = Color{1, 0, 1, 1};

    FrameImage frame = Render("ui_sprite");
    // Probes at 0.1 and 0.9 sit well inside one texel each, away from the middle where neighbours
    // could blend.
    EXPECT_TRUE(Close(AtFraction(frame, icon, {0.1f, 0.9f}), 255, 0, 0, 3)) << "the first row is the top";
    EXPECT_TRUE(Close(AtFraction(frame, icon, {0.9f, 0.9f}), 0, 255, 0, 3));
    EXPECT_TRUE(Close(AtFraction(frame, icon, {0.1f, 0.1f}), 0, 0, 255, 3));
    EXPECT_TRUE(Close(AtFraction(frame, icon, {0.9f, 0.1f}), 255, 255, 255, 3));
    EXPECT_EQ(Count(frame, Magenta), 0);

    // An unknown path must neither stop the render nor hide the image, and it has to be named in
    // the log.
    icon->sprite = "UI/Missing";
    icon->color = Color{1, 1, 0, 1};
    FrameImage missing = Render();
    EXPECT_TRUE(Yellow(AtFraction(missing, icon, {0.5f, 0.5f}))) << "a missing sprite draws the colour alone";
    EXPECT_TRUE(Log::Contains("No sprite at resource path 'UI/Missing'"));
}

TEST_F(UiRender, ASlicedImageKeepsItsBorderAtTheSpritesScale) {
    // 8 x 8: a red border two texels wide round a green middle, two texels per 80 canvas units.
    Sprite framed{"Framed", {8, 8}, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool border = x < 2 || x > 5 || y < 2 || y > 5;
            framed.pixels.insert(framed.pixels.end(), {uint8_t(border ? 255 : 0), uint8_t(border ? 0 : 255), 0, 255});
        }
    framed.border = Vec4(2);
    // At 0.025 texels per unit the two border texels cover 2 / 0.025 = 80 units.
    framed.pixelsPerUnit = 2.0f / 80;
    Resources::RegisterSprite("UI/Framed", framed);
    Image* sliced = Add<Image>("imageSliced", {{0.5f, 0.3f}, {800, 300}, {0, 0}});
    sliced->sprite = "UI/Framed";
    sliced->type = ImageType::Sliced;
    Image* stretched = Add<Image>("imageStretched", {{0.5f, 0.7f}, {800, 300}, {0, 0}});
    stretched->sprite = "UI/Framed";

    FrameImage frame = Render("ui_sliced");
    const float px = canvas->ScaleFactor();
    // The offset from the left is in canvas units, which the scale factor turns into pixels; the
    // height is a fraction of the rectangle.
    auto at = [&](const Image* image, float unitsFromLeft, float fractionUp) {
        Rect r = image->Rect()->ScreenRect();
        return frame.Pixel(static_cast<int>(r.x + unitsFromLeft * px), static_cast<int>(r.y + fractionUp * r.height));
    };
    EXPECT_TRUE(Red(at(sliced, 20, 0.5f))) << "inside the 80-unit border";
    const FrameImage::Rgba middle = at(sliced, 140, 0.5f);
    EXPECT_TRUE(middle.g > 200 && middle.r < 60) << "the middle begins after 80 units";
    // Two texels of eight make a quarter of 800, so the stretched border is 200 units wide and 140
    // is still red, where the sliced image is already green.
    EXPECT_TRUE(Red(at(stretched, 140, 0.5f))) << "a simple image stretches its border to a quarter";
    // 0.05 of 300 is 15 units up, within the border, and 400 is halfway along.
    EXPECT_TRUE(Red(at(sliced, 400, 0.05f))) << "the bottom border keeps 80 units too";
    EXPECT_TRUE(Close(at(sliced, 400, 0.5f), 0, 255, 0, 3));
}

TEST_F(UiRender, WorldSpacePanelLiesOnTheLotBehindTheCars) {
    BuildLot();
    Canvas* panel = GameObject::Create("WinCanvas")->AddComponent<Canvas>();
    panel->SetRenderMode(RenderMode::WorldSpace);
    panel->worldCamera = camera;
    Transform& plane = *panel->GetTransform();
    plane.SetPosition({2.5f, 0.01f, 2.5f});
    plane.SetEulerAngles({90, 0, 0});
    // 200 units at 0.01 make a panel two world units wide, from 1.5 to 3.5 about its centre at
    // 2.5. The orange probe at 3.3 is inside it and clear of the label, which is only 0.6 units
    // high.
    plane.SetLocalScale({0.01f, 0.01f, 0.01f});
    panel->Rect()->SetSizeDelta({200, 200});
    panel->GetGameObject()->AddComponent<Image>()->color = Color{1, 0.5f, 0, 1};
    // The parent must be passed here, or the label would land on the fixture's own canvas.
    Text* label = Add<Text>("txtWin", {{0.5f, 0.5f}, {200, 60}, {0, 0}}, panel->GetGameObject());
    label->text = "WIN";
    label->fontSize = 50;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color{0, 1, 0, 1};

    FrameImage frame = Render("ui_world");
    auto orange = [](const FrameImage::Rgba& p) { return p.r > 200 && p.g > 90 && p.g < 160 && p.b < 50; };
    EXPECT_TRUE(orange(At(frame, Vec3(3.3f, 0, 3.3f))));
    EXPECT_GT(Count(frame, Green), 30) << "the label on the panel";
    EXPECT_FALSE(orange(At(frame, CarTop(red)))) << "the red car stands in front of the panel";
}

} // namespace
