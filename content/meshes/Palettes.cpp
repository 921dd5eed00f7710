/*
 * Holds the colour tables for cars and environments and looks them up by skin name. A car's
 * palette starts as its skin's base and gets a body chosen by the kind of car and its index.
 * Environment palettes are matched to their names by position, so those two lists must stay in
 * step. The tables are built on first use and kept; environment palettes are handed out by
 * reference, car palettes and paints as copies. An unknown name is logged and falls back to the
 * first entry of its list.
 */
#include "content/meshes/Palettes.h"

#include <algorithm>

#include "engine/core/Log.h"

using eng::Color;

namespace {

// One car skin. paints needs at least one entry, because CarBodyColor takes a remainder by its
// size. base.body is left blank in the table and filled in by MakeCarPalette, which uses vipBody
// and ambulanceBody in place of paints for those two kinds.
struct CarSkin {
    std::string name;
    std::vector<Color> paints;
    CarPalette base; // everything but the body
    Color vipBody;
    Color ambulanceBody;
};

const Color kGold{1.00f, 0.78f, 0.22f};
const Color kAmbulanceRed{0.90f, 0.10f, 0.12f};

// The values of each base are matched to CarPalette's fields by position and are colours up to the
// style, so reordering the colour fields would still compile and quietly recolour the cars.
// Classic has to stay first, since FindCarSkin falls back to front() and reports it as Classic.
const std::vector<CarSkin>& CarSkins() {
    // Base palette order: (body), trim, accent, glass, tyre, rim, headlight, taillight, style.
    static const std::vector<CarSkin> skins{
        {"Classic",
         {{0.91f, 0.17f, 0.16f}, {0.14f, 0.42f, 0.92f}, {1.00f, 0.79f, 0.10f}, {0.18f, 0.72f, 0.30f},
          {1.00f, 0.50f, 0.10f}, {0.56f, 0.30f, 0.86f}, {0.08f, 0.74f, 0.86f}, {0.96f, 0.36f, 0.62f}},
         {{}, {0.22f, 0.23f, 0.26f}, {0.95f, 0.95f, 0.95f}, {0.30f, 0.55f, 0.75f}, {0.12f, 0.12f, 0.14f},
          {0.82f, 0.83f, 0.86f}, {1.00f, 0.96f, 0.78f}, {0.90f, 0.12f, 0.10f}, CarStyle::Plain},
         {0.07f, 0.07f, 0.08f},
         {0.97f, 0.97f, 0.97f}},
        {"Pastel",
         {{0.98f, 0.64f, 0.64f}, {0.62f, 0.78f, 0.98f}, {0.99f, 0.90f, 0.60f}, {0.62f, 0.90f, 0.72f},
          {1.00f, 0.78f, 0.60f}, {0.78f, 0.68f, 0.96f}, {0.60f, 0.90f, 0.90f}, {0.98f, 0.72f, 0.86f}},
         {{}, {0.55f, 0.55f, 0.60f}, {1.00f, 1.00f, 1.00f}, {0.55f, 0.72f, 0.86f}, {0.30f, 0.30f, 0.34f},
          {0.95f, 0.95f, 0.97f}, {1.00f, 0.98f, 0.86f}, {0.98f, 0.50f, 0.50f}, CarStyle::Plain},
         {0.10f, 0.09f, 0.12f},
         {1.00f, 1.00f, 1.00f}},
        {"Neon",
         {{1.00f, 0.10f, 0.60f}, {0.10f, 0.55f, 1.00f}, {0.62f, 1.00f, 0.10f}, {1.00f, 0.45f, 0.00f},
          {0.00f, 0.95f, 1.00f}, {0.72f, 0.20f, 1.00f}, {1.00f, 0.95f, 0.05f}, {0.10f, 1.00f, 0.45f}},
         {{}, {0.08f, 0.08f, 0.11f}, {0.20f, 1.00f, 0.95f}, {0.10f, 0.16f, 0.30f}, {0.05f, 0.05f, 0.07f},
          {0.75f, 0.95f, 1.00f}, {0.85f, 1.00f, 1.00f}, {1.00f, 0.05f, 0.35f}, CarStyle::Glow},
         {0.04f, 0.03f, 0.07f},
         {0.96f, 0.98f, 1.00f}},
        {"Racing",
         {{0.85f, 0.08f, 0.10f}, {0.06f, 0.30f, 0.80f}, {0.10f, 0.55f, 0.25f}, {0.98f, 0.55f, 0.05f},
          {0.80f, 0.82f, 0.86f}, {0.95f, 0.80f, 0.05f}, {0.45f, 0.10f, 0.60f}, {0.05f, 0.60f, 0.75f}},
         {{}, {0.10f, 0.10f, 0.12f}, {0.98f, 0.98f, 0.98f}, {0.15f, 0.18f, 0.24f}, {0.08f, 0.08f, 0.09f},
          {0.30f, 0.30f, 0.33f}, {1.00f, 1.00f, 0.90f}, {1.00f, 0.10f, 0.10f}, CarStyle::Stripes},
         {0.07f, 0.07f, 0.08f},
         {0.97f, 0.97f, 0.97f}},
        {"Taxi",
         {{1.00f, 0.80f, 0.05f}, {0.98f, 0.62f, 0.05f}, {1.00f, 0.90f, 0.30f}, {0.95f, 0.70f, 0.20f},
          {0.99f, 0.74f, 0.00f}, {1.00f, 0.86f, 0.45f}, {0.96f, 0.56f, 0.10f}, {1.00f, 0.95f, 0.55f}},
         {{}, {0.10f, 0.10f, 0.10f}, {0.98f, 0.98f, 0.96f}, {0.25f, 0.35f, 0.45f}, {0.10f, 0.10f, 0.11f},
          {0.70f, 0.70f, 0.72f}, {1.00f, 0.97f, 0.80f}, {0.95f, 0.15f, 0.10f}, CarStyle::Checker},
         {0.06f, 0.06f, 0.07f},
         {0.97f, 0.97f, 0.97f}},
        {"Camo",
         {{0.42f, 0.47f, 0.26f}, {0.63f, 0.57f, 0.38f}, {0.33f, 0.38f, 0.28f}, {0.55f, 0.45f, 0.30f},
          {0.48f, 0.52f, 0.40f}, {0.70f, 0.64f, 0.48f}, {0.36f, 0.42f, 0.36f}, {0.58f, 0.52f, 0.34f}},
         {{}, {0.20f, 0.20f, 0.16f}, {0.78f, 0.72f, 0.52f}, {0.28f, 0.34f, 0.30f}, {0.10f, 0.10f, 0.08f},
          {0.35f, 0.35f, 0.28f}, {0.95f, 0.92f, 0.75f}, {0.75f, 0.20f, 0.10f}, CarStyle::Camo},
         {0.07f, 0.07f, 0.06f},
         {0.96f, 0.96f, 0.94f}},
        {"Retro",
         {{0.40f, 0.78f, 0.74f}, {0.95f, 0.50f, 0.45f}, {0.55f, 0.70f, 0.90f}, {0.98f, 0.80f, 0.45f},
          {0.70f, 0.50f, 0.75f}, {0.60f, 0.80f, 0.55f}, {0.90f, 0.40f, 0.30f}, {0.35f, 0.55f, 0.75f}},
         {{}, {0.86f, 0.87f, 0.90f}, {0.98f, 0.94f, 0.82f}, {0.50f, 0.70f, 0.80f}, {0.15f, 0.15f, 0.16f},
          {0.98f, 0.98f, 0.96f}, {1.00f, 0.96f, 0.80f}, {0.90f, 0.20f, 0.15f}, CarStyle::TwoTone},
         {0.08f, 0.07f, 0.08f},
         {0.98f, 0.97f, 0.95f}},
        {"Candy",
         {{0.98f, 0.36f, 0.66f}, {0.60f, 0.32f, 0.92f}, {0.25f, 0.82f, 0.78f}, {1.00f, 0.55f, 0.35f},
          {0.85f, 0.20f, 0.45f}, {0.40f, 0.65f, 1.00f}, {0.95f, 0.75f, 0.20f}, {0.55f, 0.85f, 0.35f}},
         {{}, {0.98f, 0.92f, 0.96f}, {1.00f, 1.00f, 1.00f}, {0.60f, 0.45f, 0.80f}, {0.35f, 0.18f, 0.30f},
          {1.00f, 0.80f, 0.90f}, {1.00f, 0.98f, 0.90f}, {0.95f, 0.20f, 0.40f}, CarStyle::Dots},
         {0.09f, 0.06f, 0.09f},
         {1.00f, 0.98f, 0.99f}},
    };
    return skins;
}

const CarSkin& FindCarSkin(const std::string& name) {
    const auto& skins = CarSkins();
    auto found = std::find_if(skins.begin(), skins.end(), [&](const CarSkin& s) { return s.name == name; });
    if (found != skins.end()) return *found;
    eng::Log::Error("car skin '" + name + "' is unknown; painting it as Classic");
    return skins.front();
}

std::vector<EnvironmentPalette> MakeEnvironmentPalettes() {
    // The city is filled in first because the other three start as copies of it. It sets no light
    // values, so it keeps the defaults of the struct.
    EnvironmentPalette city;
    city.lot = {0.50f, 0.53f, 0.58f};
    city.road = {0.34f, 0.35f, 0.39f};
    city.roadLine = {0.98f, 0.86f, 0.30f};
    city.curb = {0.80f, 0.80f, 0.78f};
    city.curbTop = {0.90f, 0.90f, 0.88f};
    city.ground = {0.45f, 0.74f, 0.34f};
    city.groundEdge = {0.36f, 0.60f, 0.28f};
    city.foliage = {0.32f, 0.70f, 0.30f};
    city.foliageDark = {0.20f, 0.54f, 0.24f};
    city.trunk = {0.50f, 0.33f, 0.20f};
    city.stone = {0.72f, 0.72f, 0.74f};
    city.soil = {0.36f, 0.25f, 0.17f};
    city.window = {0.58f, 0.80f, 0.94f};
    city.door = {0.47f, 0.30f, 0.20f};
    city.stripeA = {0.92f, 0.16f, 0.14f};
    city.stripeB = {0.97f, 0.97f, 0.97f};
    city.walls = {{0.96f, 0.89f, 0.76f}, {0.78f, 0.86f, 0.94f}, {0.96f, 0.77f, 0.68f}};
    city.roofs = {{0.78f, 0.30f, 0.24f}, {0.34f, 0.40f, 0.56f}, {0.46f, 0.46f, 0.50f}};
    city.flowers = {{0.95f, 0.25f, 0.30f}, {1.00f, 0.85f, 0.20f}, {0.98f, 0.98f, 0.98f}, {0.70f, 0.40f, 0.90f}};

    // Anything not set below stays as in the city: here sunAngles remains {50, 70, 0} and
    // shadowStrength 0.6.
    EnvironmentPalette beach = city;
    beach.lot = {0.52f, 0.53f, 0.56f};
    beach.road = {0.42f, 0.42f, 0.44f};
    beach.roadLine = {0.98f, 0.98f, 0.96f};
    beach.curb = {0.95f, 0.90f, 0.80f};
    beach.curbTop = {1.00f, 0.97f, 0.90f};
    beach.ground = {0.95f, 0.86f, 0.62f};
    beach.groundEdge = {0.86f, 0.76f, 0.52f};
    beach.foliage = {0.28f, 0.74f, 0.40f};
    beach.foliageDark = {0.16f, 0.58f, 0.34f};
    beach.trunk = {0.72f, 0.56f, 0.36f};
    beach.stone = {0.92f, 0.86f, 0.76f};
    beach.soil = {0.80f, 0.68f, 0.46f};
    beach.window = {0.50f, 0.86f, 0.92f};
    beach.door = {0.22f, 0.52f, 0.78f};
    beach.stripeA = {0.18f, 0.50f, 0.88f};
    beach.stripeB = {0.98f, 0.98f, 0.98f};
    beach.walls = {{0.99f, 0.97f, 0.93f}, {0.62f, 0.87f, 0.90f}, {0.99f, 0.80f, 0.70f}};
    beach.roofs = {{0.88f, 0.47f, 0.30f}, {0.24f, 0.56f, 0.82f}, {0.96f, 0.72f, 0.30f}};
    beach.flowers = {{1.00f, 0.45f, 0.60f}, {1.00f, 0.62f, 0.20f}, {0.98f, 0.98f, 0.98f}, {0.90f, 0.30f, 0.50f}};
    beach.palms = true;
    beach.sunColor = {1.0f, 0.97f, 0.86f, 1};
    beach.sunIntensity = 0.85f;

    // Copying city rather than beach keeps palms false, which matters because Tree tests palms
    // before snow.
    EnvironmentPalette snow = city;
    snow.lot = {0.55f, 0.58f, 0.64f};
    snow.road = {0.40f, 0.42f, 0.48f};
    snow.roadLine = {0.95f, 0.95f, 1.00f};
    snow.curb = {0.86f, 0.88f, 0.92f};
    snow.curbTop = {0.98f, 0.99f, 1.00f};
    snow.ground = {0.93f, 0.95f, 0.99f};
    snow.groundEdge = {0.80f, 0.84f, 0.92f};
    snow.foliage = {0.16f, 0.42f, 0.34f};
    snow.foliageDark = {0.10f, 0.32f, 0.28f};
    snow.trunk = {0.40f, 0.28f, 0.20f};
    snow.stone = {0.70f, 0.74f, 0.80f};
    snow.soil = {0.94f, 0.96f, 1.00f};
    snow.window = {1.00f, 0.86f, 0.50f};
    snow.door = {0.55f, 0.18f, 0.16f};
    snow.stripeA = {0.85f, 0.12f, 0.14f};
    snow.stripeB = {0.98f, 0.98f, 1.00f};
    snow.walls = {{0.66f, 0.22f, 0.20f}, {0.40f, 0.30f, 0.24f}, {0.88f, 0.82f, 0.70f}};
    snow.roofs = {{0.96f, 0.97f, 1.00f}, {0.92f, 0.94f, 0.99f}, {0.94f, 0.96f, 1.00f}};
    // Red is listed twice, so it turns up more often: a planter's seven flowers take entries 0, 1,
    // 2, 3, 0, 1, 2, which gives three red, two white and two yellow.
    snow.flowers = {{0.85f, 0.12f, 0.16f}, {0.98f, 0.98f, 1.00f}, {0.95f, 0.75f, 0.20f}, {0.85f, 0.12f, 0.16f}};
    snow.snow = true;
    snow.sunColor = {0.86f, 0.92f, 1.00f, 1};
    snow.sunIntensity = 0.6f;
    snow.sunAngles = {32, 60, 0};
    snow.shadowStrength = 0.45f;

    EnvironmentPalette night = city;
    night.lot = {0.20f, 0.22f, 0.30f};
    night.road = {0.13f, 0.14f, 0.20f};
    night.roadLine = {0.95f, 0.80f, 0.35f};
    night.curb = {0.34f, 0.36f, 0.44f};
    night.curbTop = {0.42f, 0.44f, 0.52f};
    night.ground = {0.10f, 0.20f, 0.20f};
    night.groundEdge = {0.07f, 0.14f, 0.15f};
    night.foliage = {0.10f, 0.28f, 0.22f};
    night.foliageDark = {0.06f, 0.20f, 0.17f};
    night.trunk = {0.24f, 0.18f, 0.16f};
    night.stone = {0.36f, 0.38f, 0.46f};
    night.soil = {0.16f, 0.13f, 0.12f};
    night.window = {1.00f, 0.88f, 0.42f};
    night.door = {0.30f, 0.20f, 0.18f};
    night.stripeA = {0.95f, 0.70f, 0.10f};
    night.stripeB = {0.16f, 0.16f, 0.20f};
    night.walls = {{0.30f, 0.30f, 0.42f}, {0.24f, 0.28f, 0.40f}, {0.38f, 0.30f, 0.40f}};
    night.roofs = {{0.16f, 0.14f, 0.24f}, {0.12f, 0.16f, 0.26f}, {0.20f, 0.16f, 0.22f}};
    night.flowers = {{0.85f, 0.40f, 0.90f}, {0.40f, 0.80f, 1.00f}, {0.95f, 0.90f, 0.50f}, {0.95f, 0.40f, 0.55f}};
    night.lamps = true;
    night.sunColor = {0.55f, 0.65f, 1.00f, 1};
    night.sunIntensity = 0.45f;
    night.sunAngles = {60, 200, 0};
    night.shadowStrength = 0.35f;
    // This order must match EnvironmentSkinNames: GetEnvironmentPalette uses a name's position
    // there as the index here, so swapping two entries would give each skin the other's colours.
    return {city, beach, snow, night};
}

} // namespace

const std::vector<std::string>& CarSkinNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The names are read from the table, so a skin added there appears here in the same order
        // with no second list to edit.
        for (const CarSkin& s : CarSkins()) out.push_back(s.name);
        return out;
    }();
    return names;
}

Color CarBodyColor(const std::string& skin, int carIndex) {
    const auto& paints = FindCarSkin(skin).paints;
    int count = static_cast<int>(paints.size());
    // A C++ remainder keeps the sign of carIndex, so count is added and the remainder taken again.
    // With 8 paints, -1 stays -1, becomes 7 and stays 7; 9 becomes 1, then 9, then 1. count is a
    // signed int so that a negative index isn't converted to unsigned before the first remainder.
    int i = ((carIndex % count) + count) % count;
    return paints[static_cast<size_t>(i)];
}

CarPalette MakeCarPalette(const std::string& skin, const std::string& kind, int carIndex) {
    const CarSkin& s = FindCarSkin(skin);
    // This is a copy, so the changes below don't reach the shared table.
    CarPalette palette = s.base;
    // Of the skin's base the VIP car keeps only tyre, headlight and taillight. carIndex has no
    // effect on it.
    if (kind == "VIPCar") {
        palette.body = s.vipBody;
        palette.accent = kGold;
        palette.rim = kGold;
        palette.trim = kGold;
        palette.glass = {0.10f, 0.12f, 0.16f};
        // Plain drops the skin's own pattern; without this a VIP car in Racing would still carry
        // the Stripes style over its black and gold.
        palette.style = CarStyle::Plain;
    } else if (kind == "Ambulance") {
        // Only body, accent and style are fixed here; trim, glass and rims still follow the skin.
        // carIndex is ignored for this kind too.
        palette.body = s.ambulanceBody;
        palette.accent = kAmbulanceRed;
        palette.style = CarStyle::Plain;
    } else {
        // A kind other than the two above, even a misspelt one, lands here and is painted as an
        // ordinary car.
        palette.body = CarBodyColor(skin, carIndex);
    }
    return palette;
}

const std::vector<std::string>& EnvironmentSkinNames() {
    // City must stay first as the fallback, and a new name needs a palette at the same position in
    // MakeEnvironmentPalettes.
    static const std::vector<std::string> names{"City", "Beach", "Snow", "Night"};
    return names;
}

const std::string& DrawnEnvironmentSkin(const std::string& skin) {
    const auto& names = EnvironmentSkinNames();
    auto found = std::find(names.begin(), names.end(), skin);
    // The result is the list's own string, not skin, so the reference stays valid after the
    // caller's argument is gone. Passing the result in again finds it at once and logs nothing
    // more.
    if (found != names.end()) return *found;
    eng::Log::Error("environment skin '" + skin + "' is unknown; drawing it as City");
    return names.front();
}

const EnvironmentPalette& GetEnvironmentPalette(const std::string& skin) {
    static const std::vector<EnvironmentPalette> palettes = MakeEnvironmentPalettes();
    const auto& names = EnvironmentSkinNames();
    const std::string& drawn = DrawnEnvironmentSkin(skin);
    // drawn comes from names, so the search succeeds, and the index is in range as long as
    // palettes has an entry for each name: "Snow" gives 2, the third palette.
    auto index = std::find(names.begin(), names.end(), drawn) - names.begin();
    return palettes[static_cast<size_t>(index)];
}
