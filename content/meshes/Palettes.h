#pragma once
// The colours of the car skins and of the environment skins.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// What a car is painted with. Only `body` differs from car to car; the rest comes with the skin.
struct CarPalette {
    eng::Color body;      // the paint
    eng::Color trim;      // bumpers, grille, mirrors
    eng::Color accent;    // stripes and ornaments (the VIP car's gold, the ambulance's red)
    eng::Color glass;
    eng::Color tyre;
    eng::Color rim;
    eng::Color headlight;
    eng::Color taillight;

    friend bool operator==(const CarPalette&, const CarPalette&) = default;
};

// "Classic" (bright primaries), "Pastel", "Neon".
const std::vector<std::string>& CarSkinNames();
// Ordinary cars cycle through the skin's paints by index. An unknown skin is reported and
// painted as Classic.
eng::Color CarBodyColor(const std::string& skin, int carIndex);
// The full palette of a car of `kind` in `skin`. Whatever the skin, the VIP car stays a black
// limousine with gold and the ambulance white with red: the player must know them at a glance.
CarPalette MakeCarPalette(const std::string& skin, const std::string& kind, int carIndex);

struct EnvironmentPalette {
    eng::Color lot;      // the parking surface
    eng::Color road;
    eng::Color roadLine;
    eng::Color curb;
    eng::Color curbTop;
    eng::Color ground;   // grass, sand
    eng::Color groundEdge;
    eng::Color foliage;
    eng::Color foliageDark;
    eng::Color trunk;
    eng::Color stone;    // planters, bollard sockets
    eng::Color soil;
    eng::Color window;
    eng::Color door;
    eng::Color stripeA;  // barriers and boom gates: stripeA and stripeB in turn
    eng::Color stripeB;
    std::vector<eng::Color> walls;
    std::vector<eng::Color> roofs;
    std::vector<eng::Color> flowers;
    bool palms = false;  // trees are palms
};

// The colour scaled by f (darker below 1, lighter above, never past white), alpha kept.
inline eng::Color Shade(const eng::Color& c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// "City" (grey asphalt, green grass) and "Beach" (sand, pastel houses, palms).
const std::vector<std::string>& EnvironmentSkinNames();
// The skin drawn for `skin`: itself when known, else City, with an error.
const std::string& DrawnEnvironmentSkin(const std::string& skin);
const EnvironmentPalette& GetEnvironmentPalette(const std::string& skin);
