/*
 * Paints the guidance pictures by layering fills of distance shapes, where later fills cover
 * earlier ones. Each painter first fills its silhouette widened by kOutline in ink, then the same
 * silhouette in the body colour, then the details. Coordinates are in units of the picture's
 * width. GuidanceSprites pairs each name with its painter and paints nothing itself.
 */
#include "content/guidance/GuidanceSprites.h"

#include "content/ui/ShapeRaster.h"

namespace {

using eng::Color;
using eng::Vec2;
using namespace shape;

constexpr Color kInk{0.22f, 0.2f, 0.3f, 1};
constexpr Color kSkin{1, 0.87f, 0.74f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGlass{0.45f, 0.7f, 0.9f, 1};
constexpr Color kGold{1, 0.78f, 0.2f, 1};
constexpr Color kPurple{0.45f, 0.3f, 0.75f, 1};
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
// Subtracted from a distance, this grows the shape on all sides: about 4.5 pixels at a width of
// 128.
constexpr float kOutline = 0.035f;

// 128 x 145: the hand's rectangle is 150 x 170 units. The index finger points up.
eng::Sprite Hand() {
    ShapeRaster r(128, 145);
    auto hand = [](Vec2 p) {
        float d = Segment(p, {0.3f, 0.62f}, {0.3f, 1.03f}, 0.17f);
        d = Union(d, Box(p, {0.52f, 0.42f}, {0.27f, 0.25f}, 0.13f));
        // Three overlapping circles along the top of the palm make the folded fingers.
        d = Union(d, Circle(p, {0.5f, 0.66f}, 0.095f));
        d = Union(d, Circle(p, {0.65f, 0.64f}, 0.09f));
        d = Union(d, Circle(p, {0.78f, 0.57f}, 0.085f));
        return Union(d, Segment(p, {0.3f, 0.4f}, {0.12f, 0.58f}, 0.13f));
    };
    // The ink has to come first, leaving only its border visible around the skin.
    r.Fill([&](Vec2 p) { return hand(p) - kOutline; }, kInk);
    r.Fill(hand, kSkin);
    // The nail of the pointing finger.
    r.Fill([](Vec2 p) { return Box(p, {0.3f, 0.99f}, {0.045f, 0.04f}, 0.03f); }, kWhite);
    return r.ToSprite(kHandSprite);
}

// 128 x 93 (110 x 80 units), pointing toward -x.
eng::Sprite Arrow() {
    ShapeRaster r(128, 93);
    // Half the height in width units: 0.5 * 93 / 128, about 0.363.
    const float mid = 0.5f / r.Aspect();
    auto arrow = [mid](Vec2 p) {
        const float head = Polygon(p, {{0.06f, mid}, {0.48f, mid + 0.3f}, {0.48f, mid - 0.3f}});
        // The shaft starts at 0.7 - 0.25 = 0.45, inside the head that ends at 0.48, so no gap
        // shows.
        return Union(head, Box(p, {0.7f, mid}, {0.25f, 0.11f}, 0.04f));
    };
    r.Fill([&](Vec2 p) { return arrow(p) - kOutline; }, kInk);
    r.Fill(arrow, kWhite);
    return r.ToSprite(kArrowSprite);
}

// A car from above, nose to the right, 128 x 90.
eng::Sprite CarFromAbove(const char* name, Color body, bool cross) {
    ShapeRaster r(128, 90);
    const float mid = 0.5f / r.Aspect();
    // Spans 0.06 to 0.94 across, which leaves room for the outline.
    auto shape = [mid](Vec2 p) { return Box(p, {0.5f, mid}, {0.44f, 0.24f}, 0.1f); };
    r.Fill([&](Vec2 p) { return shape(p) - kOutline; }, kInk);
    r.Fill(shape, body);
    r.Fill([mid](Vec2 p) { return Box(p, {0.7f, mid}, {0.07f, 0.18f}, 0.04f); }, kGlass);
    r.Fill([mid](Vec2 p) { return Box(p, {0.22f, mid}, {0.05f, 0.17f}, 0.03f); }, kGlass);
    if (cross) {
        // Two equal bars with their half sizes swapped form the cross.
        r.Fill([mid](Vec2 p) { return Union(Box(p, {0.45f, mid}, {0.13f, 0.045f}), Box(p, {0.45f, mid}, {0.045f, 0.13f})); },
               kRed);
    } else {
        r.Fill([mid](Vec2 p) { return Circle(p, {0.45f, mid}, 0.09f); }, kGold);
    }
    return r.ToSprite(name);
}

} // namespace

const std::vector<std::pair<std::string, std::function<eng::Sprite()>>>& GuidanceSprites() {
    // Built at the first call and kept, so the returned reference stays valid. The lambdas bind
    // the car's arguments to fit the painter signature.
    static const std::vector<std::pair<std::string, std::function<eng::Sprite()>>> sprites{
        {kHandSprite, &Hand},
        {kArrowSprite, &Arrow},
        {kVipCarSprite, [] { return CarFromAbove(kVipCarSprite, kPurple, false); }},
        {kAmbulanceSprite, [] { return CarFromAbove(kAmbulanceSprite, kWhite, true); }},
    };
    return sprites;
}
