// The game screen and its pop-ups as the player sees them, through the real renderer in the
// 540 x 960 window: the icons and the counts where they stand, each pop-up's picture and buttons.
// The pictures are kept as build/play/screen_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserDataManager.h"
#include "guidance/MoveCombo.h"
#include "screens/GamePanel.h"
#include "screens/GetCoinPanel.h"
#include "screens/GetPropPanel.h"
#include "screens/RewardProppanel.h"
#include "tests/play/PlayFixture.h"

using namespace play_test;

namespace {

using pixels::CountIn;

// These tests use 0..255 channels and keep their colours apart: Reddish needs green below 110
// while Gold needs it above 140, and LightBlue caps red at 199 where White starts at 236.
// Loosening one bound can let a neighbouring colour pass.
bool Reddish(const FrameImage::Rgba& p) { return p.r > 180 && p.g < 110 && p.b < 110; }
bool Gold(const FrameImage::Rgba& p) { return p.r > 200 && p.g > 140 && p.b < 110; }
bool LightBlue(const FrameImage::Rgba& p) { return p.b > 200 && p.g > 170 && p.r < 200; }
bool White(const FrameImage::Rgba& p) { return p.r > 235 && p.g > 235 && p.b > 235; }
bool Green(const FrameImage::Rgba& p) { return p.g > 150 && p.r < 120 && p.b < 140; }
// A slightly blue grey still counts: (150, 160, 185) differs by 10 and 25, inside the limits of 20
// and 30. The bounds on red keep white lettering and dark outlines out.
bool Grey(const FrameImage::Rgba& p) { return std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 30 && p.r > 100 && p.r < 190; }

class ScreenLook : public PlayFixture {
protected:
    eng::GameObject* Find(const std::string& path) {
        eng::GameObject* o = world.GetScene().Find(path);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. A
        // wrong path is therefore reported by name and null is still returned, so the paths given
        // here must exist in the scene.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    eng::Rect RectOf(const std::string& path) { return Find(path)->GetComponent<eng::RectTransform>()->ScreenRect(); }
    // The pixel at fractions of the element's screen rectangle (PlayFixture's At takes a point
    // of the world).
    static FrameImage::Rgba At(const FrameImage& frame, const eng::Rect& r, eng::Vec2 f) {
        return pixels::AtFraction(frame, r, f);
    }
    // A finger on the middle of the button, as the player presses it.
    void Press(const std::string& path) {
        // The centre is worked out once, before the press, so the release lands on the same point
        // even if the button moves or shrinks under the finger.
        const eng::Rect r = RectOf(path);
        const eng::Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
        eng::Input::PushPointerDown(centre);
        // Press and release each get a frame of their own, so the button handles the finger going
        // down before it comes up.
        world.Frame(kDt);
        eng::Input::PushPointerUp(centre);
        world.Frame(kDt);
        // Gives whatever the press opened or switched time to settle before the next picture is
        // taken.
        Advance(0.3f);
    }
    void Stock(int magnets, int magnifiers) {
        UserData& data = UserDataManager::GetInstance()->userData;
        data.magnetNum = magnets;
        data.magnifierNum = magnifiers;
        // The counts are written straight into the save data, so the panel has to be told to
        // refresh before the HUD is rendered.
        GamePanel::GetInstance()->UpdatePropItem();
    }
};

TEST_F(ScreenLook, TheHeadsUpDisplayShowsTheBoostersTheirCountsAndTheCoins) {
    StartPlaying();
    // One booster in stock and one at zero, so a single frame covers both states: the magnet
    // without its plus badge and the magnifier with it.
    Stock(3, 0);
    FrameImage frame = Render("screen_hud");
    const std::string hud = "Canvas/GamePanel/";
    // The fractions pick a spot on the drawn picture itself, so they have to follow the artwork if
    // an icon is redrawn.
    EXPECT_TRUE(Reddish(At(frame, RectOf(hud + "btnMagent/face/icon"), {0.28f, 0.6f}))) << "the magnet's red leg";
    EXPECT_TRUE(LightBlue(At(frame, RectOf(hud + "btnTip/face/icon"), {0.42f, 0.58f}))) << "the magnifier's lens";
    // Counting white pixels shows that there is lettering on the pill, not which digits it spells.
    EXPECT_GT(CountIn(frame, RectOf(hud + "btnMagent/face/count"), White), 20) << "x3 on its pill";
    EXPECT_GT(CountIn(frame, RectOf(hud + "btnTip/face/count"), White), 20) << "x0 on its pill";
    EXPECT_FALSE(Find(hud + "btnMagent/face/add")->ActiveSelf());
    EXPECT_TRUE(Green(At(frame, RectOf(hud + "btnTip/face/add"), {0.25f, 0.3f}))) << "the plus badge at 0";
    EXPECT_TRUE(Gold(At(frame, RectOf(hud + "coins/icon"), {0.5f, 0.86f}))) << "the coin";
    EXPECT_GT(CountIn(frame, RectOf(hud + "coins/txtCoinNum"), White), 10) << "the coin count";
    EXPECT_TRUE(White(At(frame, RectOf(hud + "btnSetting/face/icon"), {0.5f, 0.74f}))) << "the gear";
    EXPECT_TRUE(Grey(At(frame, RectOf(hud + "btnRoom/face/roomLock/disc"), {0.5f, 0.9f}))) << "the lock badge";
}

TEST_F(ScreenLook, TheStartScreenShowsTheTitle) {
    ShowStartScreen();
    FrameImage frame = Render("screen_start");
    EXPECT_GT(CountIn(frame, RectOf("Canvas/GameUI/title/text"), White), 800) << "CURBSIDE in big white letters";
    EXPECT_FALSE(Find("Canvas/GameUI/btnReplay")->ActiveSelf()) << "no replay on the start screen";
}

// How far a pixel lies from every blend of two colours, in 0..255 steps per channel.
float OffTheBlend(const FrameImage::Rgba& p, const Color& a, const Color& b) {
    const Vec3 from = Vec3(a.r, a.g, a.b) * 255.0f, to = Vec3(b.r, b.g, b.b) * 255.0f, seen(p.r, p.g, p.b);
    // The squared length of the line from one colour to the other; dividing by it below turns the
    // projection into a fraction of that line.
    const float length = glm::dot(to - from, to - from);
    // Clamping keeps the nearest blend between the two colours. From black to white, pure red
    // gives t = 1/3, so the nearest blend is (85, 85, 85), about 208 away, while any grey gives 0.
    // Two equal colours have no length: t stays 0 and the result is the plain distance to that
    // colour.
    const float t = length > 0 ? std::clamp(glm::dot(seen - from, to - from) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(seen, from + (to - from) * t);
}

// The labels that stand over the scenery (the level label, the combo) read on their plates: inside
// a plate every pixel is the plate, the label's colour or a blend of the two, never a house or a
// tree behind it; the combo's plate is there only while the combo is.
TEST_F(ScreenLook, LabelsOverTheSceneryStandOnTheirPlates) {
    StartPlaying();
    const std::string level = "Canvas/GameUI/levelText/", combo = "Canvas/GamePanel/comboBar/comboText/";
    EXPECT_FALSE(Find(combo + "plate")->ActiveInHierarchy()) << "no combo yet";
    for (int car = 0; car < 3; ++car) GamePanel::GetInstance()->moveCombo->UpdateCombo();
    // Waits until the combo's pop is over, so that the plate and its text are measured at rest.
    Advance(MoveCombo::kPopDuration + 0.1f);
    FrameImage frame = Render("screen_label_plates");
    for (const std::string& label : {level, combo}) {
        SCOPED_TRACE(label);
        eng::GameObject* plate = Find(label + "plate");
        ASSERT_TRUE(plate->ActiveInHierarchy());
        const Color back = plate->GetComponent<eng::Image>()->color;
        const Color ink = Find(label + "text")->GetComponent<eng::Text>()->color;
        eng::Rect r = plate->GetComponent<eng::RectTransform>()->ScreenRect();
        // Trims a tenth off each side and 15% off the top and bottom: a 200 x 40 plate is read
        // over its inner 160 x 28 pixels.
        r = {r.x + r.width * 0.1f, r.y + r.height * 0.15f, r.width * 0.8f, r.height * 0.7f}; // off the round corners
        int pixels = 0, off = 0, lettering = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const FrameImage::Rgba p = frame.Pixel(x, y);
                ++pixels;
                off += OffTheBlend(p, back, ink) > 40;
                // Passing the ink twice measures the distance to the ink alone, so only the
                // letters count here and not their blended edges.
                lettering += OffTheBlend(p, ink, ink) < 40;
            }
        // One pixel in a hundred may stray: for 4480 pixels that is 44.
        EXPECT_LE(off, pixels / 100) << "of " << pixels << " pixels";
        // A bare plate would pass the check above, so more than a twentieth of the pixels must be
        // in the label's colour.
        EXPECT_GT(lettering, pixels / 20) << "the label itself";
    }
}

TEST_F(ScreenLook, TheOfferShowsTheBoosterOnItsShine) {
    // The first level's boosters do nothing (its counter is below 2): the offer is opened as the
    // magnet button opens it on later levels.
    StartPlaying();
    auto* offer = Find("Canvas/GetPropPanel")->GetComponent<GetPropPanel>();
    offer->ShowMe();
    offer->Init(E_PropType::Magnet);
    Advance(0.3f);
    FrameImage magnet = Render("screen_offer_magnet");
    // Taken once and used for both boosters, since the same element shows either picture.
    const eng::Rect picture = RectOf("Canvas/GetPropPanel/frame/propImage");
    EXPECT_TRUE(Reddish(At(magnet, picture, {0.28f, 0.6f})));
    // Sampled near the left edge, to read the button's face and not what is written on it.
    EXPECT_TRUE(Green(At(magnet, RectOf("Canvas/GetPropPanel/frame/btnGetProp/face"), {0.1f, 0.5f})));
    // Init is called again on the open panel, with no Advance before the picture: the booster must
    // change without closing and reopening the offer.
    offer->Init(E_PropType::Magnifier);
    FrameImage magnifier = Render("screen_offer_magnifier");
    EXPECT_TRUE(LightBlue(At(magnifier, picture, {0.42f, 0.58f})));
}

TEST_F(ScreenLook, TheSettingsSwitchesShowTheirState) {
    StartPlaying();
    Press("Canvas/GamePanel/btnSetting");
    const std::string frame = "Canvas/SettingPanel/frame/";
    FrameImage on = Render("screen_settings_on");
    // The switches are expected to start on; each press below then turns one off, so a different
    // starting state would reverse the later checks.
    EXPECT_TRUE(Green(At(on, RectOf(frame + "btnSound/face"), {0.95f, 0.5f})));
    EXPECT_TRUE(White(At(on, RectOf(frame + "btnSound/face/icon"), {0.24f, 0.5f}))) << "the speaker";
    Press(frame + "btnSound");
    Press(frame + "btnVibration");
    FrameImage off = Render("screen_settings_off");
    EXPECT_TRUE(Grey(At(off, RectOf(frame + "btnSound/face"), {0.95f, 0.5f}))) << "off is grey";
    EXPECT_TRUE(Grey(At(off, RectOf(frame + "btnVibration/face"), {0.95f, 0.5f})));
    // The grey face alone would not tell whether the icon changed as well, so the sprite's name is
    // compared.
    EXPECT_EQ(Find(frame + "btnSound/face/icon")->GetComponent<eng::Image>()->sprite, "UI/icon/speakerOff");
}

TEST_F(ScreenLook, TheCoinOfferAndTheRewardShowTheirPictures) {
    StartPlaying();
    Find("Canvas/GetCoinPanel")->GetComponent<GetCoinPanel>()->ShowMe();
    Advance(0.3f);
    FrameImage coins = Render("screen_get_coins");
    EXPECT_TRUE(Gold(At(coins, RectOf("Canvas/GetCoinPanel/frame/coin"), {0.5f, 0.86f})));
    // The coin offer is closed first, so that it does not stand over the reward in the next
    // picture.
    Press("Canvas/GetCoinPanel/frame/btnClose");

    auto* reward = Find("Canvas/RewardProppanel")->GetComponent<RewardProppanel>();
    reward->ShowMe();
    reward->Init(10);
    Advance(0.3f);
    FrameImage shown = Render("screen_reward");
    const std::string stage = "Canvas/RewardProppanel/frame/stage/";
    // Read after the render with no frame in between, so the rectangle matches where the car
    // stands in the picture.
    const eng::Rect car = RectOf(stage + "moveCar");
    EXPECT_GT(CountIn(shown, car, Reddish), 100) << "the car of the demonstration";
    // The test does not choose the booster but asks the panel which one it shows: a magnet reward
    // must show the magnet and hide the finger, any other the reverse.
    const bool magnet = reward->Type() == E_PropType::Magnet;
    EXPECT_EQ(Find(stage + "magnet")->ActiveSelf(), magnet);
    EXPECT_EQ(Find(stage + "finger")->ActiveSelf(), !magnet);
    EXPECT_TRUE(Green(At(shown, RectOf("Canvas/RewardProppanel/frame/btnAds/face"), {0.1f, 0.5f})));
}

} // namespace
