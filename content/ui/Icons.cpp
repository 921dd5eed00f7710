/*
 * Paints the interface's icons in code: a painter for each Icon value lays signed-distance shapes
 * onto a ShapeRaster, layer over layer. DrawIcon picks the painter by the enum's number, runs it
 * on a transparent raster and returns a sprite named by IconSprite. Coordinates run from 0 to 1
 * with y up, so the painters need not know the pixel size. Later fills cover earlier ones, so the
 * order of calls within a painter is part of the picture.
 */
#include "content/ui/Icons.h"

#include <cmath>
#include <vector>

#include "content/ui/ShapeRaster.h"

namespace {

using eng::Color;
using eng::Vec2;
using namespace shape;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.22f, 0.2f, 0.3f, 1};
constexpr Color kGold{1, 0.8f, 0.22f, 1};
constexpr Color kDarkGold{0.86f, 0.55f, 0.1f, 1};
constexpr Color kRed{0.92f, 0.26f, 0.26f, 1};
constexpr Color kDarkRed{0.7f, 0.14f, 0.16f, 1};
constexpr Color kSteel{0.8f, 0.83f, 0.87f, 1};
constexpr Color kLens{0.62f, 0.86f, 1, 1};
constexpr Color kHighlight{1, 1, 1, 0.55f};

const Vec2 kCentre{0.5f, 0.5f};

// Corners run counter-clockwise from the top, 36 degrees apart, alternating between the two radii:
// i = 0 is the tip at 90 degrees, i = 1 the notch at 126. The order matters, as Polygon joins
// neighbours in the list.
std::vector<Vec2> StarCorners(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float a = (90 + 36.0f * static_cast<float>(i)) * eng::kDeg2Rad;
        const float r = i % 2 ? inner : outer;
        corners.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
    }
    return corners;
}

// Positive degrees rotate p counter-clockwise about the given point.
Vec2 Turn(Vec2 p, Vec2 about, float degrees) {
    const float a = degrees * eng::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const Vec2 d = p - about;
    return about + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

void Coin(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return Circle(p, kCentre, 0.45f); }, kDarkGold);
    // The face sits 0.02 higher than the rim, so the dark gold shows 0.08 at the bottom (0.05 to
    // 0.13) but 0.04 at the top (0.91 to 0.95), which gives the coin its thickness.
    r.Fill([](Vec2 p) { return Circle(p, {0.5f, 0.52f}, 0.39f); }, kGold);
    // The absolute value turns a disc into a line along its edge: here a ring from radius 0.27 to
    // 0.31.
    r.Fill([](Vec2 p) { return std::abs(Circle(p, {0.5f, 0.52f}, 0.29f)) - 0.02f; }, kDarkGold);
    // Built once before the fill, since the lambda runs for many samples. It can be captured by
    // reference because Fill does not keep the lambda.
    const std::vector<Vec2> star = StarCorners({0.5f, 0.51f}, 0.2f, 0.085f);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, kDarkGold);
    r.Fill([](Vec2 p) { return Arc(p, {0.5f, 0.52f}, 0.34f, 0.04f, 110, 160); }, kHighlight);
}

void Magnet(ShapeRaster& r) {
    auto u = [](Vec2 p) {
        // The sweep from 180 to 360 degrees is the lower half of the ring. Its ends at x = 0.28
        // and 0.72 meet the legs, which have the same width.
        const float bend = Arc(p, {0.5f, 0.46f}, 0.22f, 0.17f, 180, 360);
        const float legs = Union(Segment(p, {0.28f, 0.46f}, {0.28f, 0.84f}, 0.17f),
                                 Segment(p, {0.72f, 0.46f}, {0.72f, 0.84f}, 0.17f));
        // The second distance is negative below y = 0.86, so the intersection cuts the legs flat
        // there; their round ends would reach 0.925.
        return Intersect(Union(bend, legs), p.y - 0.86f);
    };
    // Taking 0.03 from a distance grows the shape by that much. The grown copy goes first and the
    // plain one over it, which leaves a dark outline.
    r.Fill([&](Vec2 p) { return u(p) - 0.03f; }, kDarkRed);
    r.Fill(u, kRed);
    // Steel tips on both legs.
    r.Fill([&](Vec2 p) { return Intersect(u(p), 0.68f - p.y); }, kSteel);
    r.Fill([](Vec2 p) { return Arc(p, {0.5f, 0.46f}, 0.22f, 0.04f, 200, 250); }, kHighlight);
}

void Magnifier(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return Segment(p, {0.62f, 0.38f}, {0.84f, 0.15f}, 0.14f); }, kInk);
    r.Fill([](Vec2 p) { return Circle(p, {0.42f, 0.58f}, 0.27f); }, kInk);
    // The lens covers the middle of the ink disc and leaves a frame 0.08 wide.
    r.Fill([](Vec2 p) { return Circle(p, {0.42f, 0.58f}, 0.19f); }, kLens);
    r.Fill([](Vec2 p) { return Arc(p, {0.42f, 0.58f}, 0.13f, 0.05f, 100, 170); }, kWhite);
}

void Gear(ShapeRaster& r) {
    r.Fill(
        [](Vec2 p) {
            float d = Circle(p, kCentre, 0.29f);
            // The sample is turned back by 45 degrees a step instead of the tooth forward, so one
            // upright box serves for eight teeth. It starts at y = 0.71, inside the disc that ends
            // at 0.79, so no gap opens between them.
            for (int k = 0; k < 8; ++k)
                d = Union(d, Box(Turn(p, kCentre, -45.0f * static_cast<float>(k)), {0.5f, 0.8f}, {0.075f, 0.09f}, 0.03f));
            // Cut after the teeth are joined; the hole stays transparent and shows the button
            // behind.
            return Subtract(d, Circle(p, kCentre, 0.12f));
        },
        kWhite);
}

void Lock(ShapeRaster& r) {
    // The legs run down to y = 0.45, below the body's top edge at 0.55, so the body painted next
    // hides their ends.
    auto shackle = [](Vec2 p) {
        return Union(Arc(p, {0.5f, 0.6f}, 0.17f, 0.09f, 0, 180),
                     Union(Segment(p, {0.33f, 0.6f}, {0.33f, 0.45f}, 0.09f), Segment(p, {0.67f, 0.6f}, {0.67f, 0.45f}, 0.09f)));
    };
    r.Fill(shackle, kSteel);
    r.Fill([](Vec2 p) { return Box(p, {0.5f, 0.33f}, {0.3f, 0.22f}, 0.06f); }, kDarkGold);
    r.Fill([](Vec2 p) { return Box(p, {0.5f, 0.345f}, {0.26f, 0.18f}, 0.04f); }, kGold);
    r.Fill([](Vec2 p) { return Union(Circle(p, {0.5f, 0.38f}, 0.055f), Segment(p, {0.5f, 0.38f}, {0.5f, 0.27f}, 0.05f)); },
           kInk);
}

// The polygon's top corner at y = 0.62 lies inside both circles, so the lobes and the point join
// without a gap.
float HeartShape(Vec2 p) {
    const float lobes = Union(Circle(p, {0.33f, 0.61f}, 0.2f), Circle(p, {0.67f, 0.61f}, 0.2f));
    return Union(lobes, Polygon(p, {{0.145f, 0.54f}, {0.5f, 0.13f}, {0.855f, 0.54f}, {0.5f, 0.62f}}));
}

void Heart(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return HeartShape(p) - 0.02f; }, kDarkRed);
    r.Fill(HeartShape, kRed);
    r.Fill([](Vec2 p) { return Arc(p, {0.33f, 0.61f}, 0.12f, 0.045f, 110, 170); }, kHighlight);
}

void Star(ShapeRaster& r) {
    const std::vector<Vec2> outer = StarCorners({0.5f, 0.48f}, 0.47f, 0.21f);
    // Both radii shrink about the same centre, which leaves a dark border around the gold star.
    const std::vector<Vec2> inner = StarCorners({0.5f, 0.48f}, 0.4f, 0.175f);
    r.Fill([&](Vec2 p) { return Polygon(p, outer); }, kDarkGold);
    r.Fill([&](Vec2 p) { return Polygon(p, inner); }, kGold);
}

float HouseShape(Vec2 p) {
    const float roof = Polygon(p, {{0.1f, 0.5f}, {0.5f, 0.87f}, {0.9f, 0.5f}});
    const float body = Box(p, {0.5f, 0.32f}, {0.28f, 0.2f}, 0.03f);
    const float chimney = Box(p, {0.72f, 0.74f}, {0.05f, 0.1f});
    // The door is cut after the unions and starts at y = 0.11, just under the body's bottom at
    // 0.12, so it opens through the lower edge.
    return Subtract(Union(Union(roof, body), chimney), Box(p, {0.5f, 0.23f}, {0.07f, 0.12f}, 0.03f));
}

void House(ShapeRaster& r) { r.Fill(HouseShape, kWhite); }

void HouseLocked(ShapeRaster& r) { r.Fill(HouseShape, {0.78f, 0.78f, 0.8f, 1}); }

void Car(ShapeRaster& r) {
    // The wheels are centred on the body's sides and go first: the body then hides their inner
    // halves and 0.06 of each sticks out.
    for (float x : {0.3f, 0.7f})
        for (float y : {0.3f, 0.7f}) r.Fill([=](Vec2 p) { return Box(p, {x, y}, {0.06f, 0.09f}, 0.03f); }, kInk);
    r.Fill([](Vec2 p) { return Box(p, kCentre, {0.2f, 0.4f}, 0.1f); }, kRed);
    r.Fill([](Vec2 p) { return Box(p, {0.5f, 0.62f}, {0.15f, 0.07f}, 0.03f); }, kLens);
    r.Fill([](Vec2 p) { return Box(p, {0.5f, 0.3f}, {0.14f, 0.05f}, 0.03f); }, kLens);
    r.Fill([](Vec2 p) { return Box(p, {0.5f, 0.46f}, {0.15f, 0.09f}, 0.03f); }, kDarkRed);
}

// One joined distance for the whole hand, so that the outline in Hand runs around it and not
// between the fingers.
float HandShape(Vec2 p) {
    const float finger = Segment(p, {0.44f, 0.5f}, {0.44f, 0.84f}, 0.15f);
    const float knuckles = Union(Segment(p, {0.56f, 0.46f}, {0.56f, 0.56f}, 0.13f), Segment(p, {0.67f, 0.44f}, {0.67f, 0.52f}, 0.12f));
    const float thumb = Segment(p, {0.3f, 0.42f}, {0.36f, 0.3f}, 0.12f);
    const float palm = Box(p, {0.52f, 0.3f}, {0.2f, 0.2f}, 0.08f);
    return Union(Union(Union(finger, knuckles), thumb), palm);
}

void Hand(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return HandShape(p) - 0.035f; }, kInk);
    r.Fill(HandShape, kWhite);
}

void Bag(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return Arc(p, {0.5f, 0.6f}, 0.15f, 0.07f, 0, 180); }, kWhite);
    r.Fill([](Vec2 p) { return Polygon(p, {{0.2f, 0.6f}, {0.8f, 0.6f}, {0.86f, 0.12f}, {0.14f, 0.12f}}) - 0.02f; },
           kWhite);
    // Erase works on what is already painted, so the holes must come after the body.
    r.Erase([](Vec2 p) { return Union(Circle(p, {0.36f, 0.5f}, 0.035f), Circle(p, {0.64f, 0.5f}, 0.035f)); });
}

void Back(ShapeRaster& r) {
    r.Fill(
        [](Vec2 p) {
            const float shaft = Segment(p, {0.28f, 0.5f}, {0.78f, 0.5f}, 0.13f);
            const float head = Union(Segment(p, {0.27f, 0.5f}, {0.49f, 0.72f}, 0.13f),
                                     Segment(p, {0.27f, 0.5f}, {0.49f, 0.28f}, 0.13f));
            return Union(shaft, head);
        },
        kWhite);
}

float SpeakerShape(Vec2 p) {
    return Union(Box(p, {0.24f, 0.5f}, {0.09f, 0.12f}, 0.02f),
                 Polygon(p, {{0.26f, 0.62f}, {0.5f, 0.82f}, {0.5f, 0.18f}, {0.26f, 0.38f}}) - 0.01f);
}

void SpeakerOn(ShapeRaster& r) {
    r.Fill(SpeakerShape, kWhite);
    // Arc brings a sample's angle into the 360 degrees that start at fromDegrees, so a sweep from
    // -50 to 50 works across zero.
    r.Fill([](Vec2 p) { return Union(Arc(p, {0.5f, 0.5f}, 0.15f, 0.065f, -50, 50), Arc(p, {0.5f, 0.5f}, 0.29f, 0.065f, -50, 50)); },
           kWhite);
}

void SpeakerOff(ShapeRaster& r) {
    r.Fill(SpeakerShape, kWhite);
    r.Fill([](Vec2 p) { return Union(Segment(p, {0.62f, 0.37f}, {0.86f, 0.63f}, 0.075f), Segment(p, {0.62f, 0.63f}, {0.86f, 0.37f}, 0.075f)); },
           kWhite);
}

float PhoneShape(Vec2 p) {
    return Subtract(Box(p, kCentre, {0.15f, 0.27f}, 0.06f), Box(p, {0.5f, 0.52f}, {0.095f, 0.19f}, 0.02f));
}

float Shakes(Vec2 p) {
    float d = 1;
    for (float side : {-1.0f, 1.0f}) {
        // The factor side mirrors the marks about the phone: x is 0.25 on the left and 0.75 on the
        // right, and the zigzag bends 0.04 towards the middle.
        const float x = 0.5f + side * 0.25f, x2 = 0.5f + side * 0.34f;
        d = Union(d, Segment(p, {x, 0.64f}, {x - side * 0.04f, 0.56f}, 0.05f));
        d = Union(d, Segment(p, {x - side * 0.04f, 0.56f}, {x, 0.48f}, 0.05f));
        d = Union(d, Segment(p, {x, 0.48f}, {x - side * 0.04f, 0.4f}, 0.05f));
        d = Union(d, Segment(p, {x2, 0.58f}, {x2, 0.46f}, 0.05f));
    }
    return d;
}

void Vibration(ShapeRaster& r) {
    r.Fill(PhoneShape, kWhite);
    r.Fill(Shakes, kWhite);
}

void VibrationOff(ShapeRaster& r) {
    Vibration(r);
    // The erased band is wider than the slash drawn into it, which leaves a clear gap of 0.045 on
    // each side.
    r.Erase([](Vec2 p) { return Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.16f); });
    r.Fill([](Vec2 p) { return Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.07f); }, kWhite);
}

void Replay(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return Arc(p, kCentre, 0.27f, 0.1f, 75, 350); }, kWhite);
    // The arrow head at the open end, pointing along the turn.
    const float a = 75 * eng::kDeg2Rad;
    const Vec2 end = kCentre + 0.27f * Vec2(std::cos(a), std::sin(a));
    // The band runs counter-clockwise from 75 degrees, so its start points clockwise, and that is
    // the tangent held in along. The head is 0.26 across at its base, against 0.1 for the band.
    const Vec2 radial(std::cos(a), std::sin(a)), along(std::sin(a), -std::cos(a));
    const std::vector<Vec2> head = {end + radial * 0.13f, end + along * 0.15f, end - radial * 0.13f};
    r.Fill([&](Vec2 p) { return Polygon(p, head) - 0.01f; }, kWhite);
}

void Plus(ShapeRaster& r) {
    r.Fill([](Vec2 p) { return Union(Segment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.17f), Segment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.17f)); },
           kWhite);
}

void Trophy(ShapeRaster& r) {
    r.Fill(
        [](Vec2 p) {
            // The circle is cut flat at y = 0.84, leaving a bowl whose top edge the box below
            // squares off.
            const float cup = Intersect(Circle(p, {0.5f, 0.66f}, 0.26f), p.y - 0.84f);
            const float top = Box(p, {0.5f, 0.8f}, {0.26f, 0.06f});
            const float handles = Union(Arc(p, {0.26f, 0.68f}, 0.09f, 0.05f, 90, 270), Arc(p, {0.74f, 0.68f}, 0.09f, 0.05f, -90, 90));
            const float stem = Box(p, {0.5f, 0.3f}, {0.05f, 0.12f});
            const float base = Box(p, {0.5f, 0.16f}, {0.18f, 0.05f}, 0.02f);
            return Union(Union(Union(Union(cup, top), handles), stem), base);
        },
        kGold);
}

} // namespace

std::string IconName(Icon icon) {
    // Entries follow the order of Icon. One left out would shift the later names and leave a null
    // pointer at the end.
    static const char* const kNames[kIconCount] = {"coin",      "magnet",     "magnifier",  "gear",     "lock",
                                                   "heart",     "star",       "house",      "bag",      "back",
                                                   "speakerOn", "speakerOff", "vibration",  "vibrationOff",
                                                   "replay",    "plus",       "trophy",     "houseLocked",
                                                   "car",       "hand"};
    const int i = static_cast<int>(icon);
    return i >= 0 && i < kIconCount ? kNames[i] : "";
}

std::string IconSprite(Icon icon) { return "UI/icon/" + IconName(icon); }

eng::Sprite DrawIcon(Icon icon, int size) {
    using Painter = void (*)(ShapeRaster&);
    // Same order as Icon and kNames; a swapped entry would register a picture under another icon's
    // name.
    static const Painter kPainters[kIconCount] = {Coin,  Magnet,    Magnifier,  Gear,      Lock,         Heart,
                                                  Star,  House,     Bag,        Back,      SpeakerOn,    SpeakerOff,
                                                  Vibration, VibrationOff, Replay, Plus, Trophy, HouseLocked,
                                                  Car,   Hand};
    ShapeRaster raster(size, size);
    const int i = static_cast<int>(icon);
    // A value outside the enum paints nothing and yields a transparent sprite.
    if (i >= 0 && i < kIconCount) kPainters[i](raster);
    return raster.ToSprite(IconSprite(icon));
}
