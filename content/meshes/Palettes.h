#pragma once
// The colours of the car skins and of the environment skins.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// What a skin adds to the body of its ordinary cars, in its accent and trim colours. The VIP car
// and the ambulance keep their own markings in every skin.
enum class CarStyle {
    Plain,
    Glow,     // a bright strip round the bottom of the body
    Stripes,  // twin racing stripes over the body and a number disc on the doors
    Checker,  // a chequered band along the flanks
    Camo,     // patches of two shades over the sides and the top
    TwoTone,  // a lower half in the accent colour under a chrome belt line
    Dots,     // polka dots along the flanks
};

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
    CarStyle style = CarStyle::Plain;

    friend bool operator==(const CarPalette&, const CarPalette&) = default;
};

// "Classic" (bright primaries), "Pastel", "Neon", "Racing", "Taxi", "Camo", "Retro", "Candy".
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
    bool snow = false;   // trees are snowy pines; roofs, hedges and bushes carry snow
    bool lamps = false;  // street lamps glow along the roads
    // The light of the skin: the sun's colour, strength, direction (euler angles, degrees) and how
    // dark its shadows fall.
    eng::Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 0.75f;
    eng::Vec3 sunAngles{50, 70, 0};
    float shadowStrength = 0.6f;
};

// The colour scaled by f (darker below 1, lighter above, never past white), alpha kept.
inline eng::Color Shade(const eng::Color& c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// "City" (grey asphalt, green grass), "Beach" (sand, pastel houses, palms), "Snow" (white
// ground, snowy pines and roofs, a low cold sun) and "Night" (dark ground, lit windows, a moon and
// street lamps).
const std::vector<std::string>& EnvironmentSkinNames();
// The skin drawn for `skin`: itself when known, else City, with an error.
const std::string& DrawnEnvironmentSkin(const std::string& skin);
const EnvironmentPalette& GetEnvironmentPalette(const std::string& skin);
