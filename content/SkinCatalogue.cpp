/*
 * Builds a fixed list of car and environment skins and hands out pointers to them. The products
 * are function-local statics, made on the first call, so later calls return the same list and the
 * pointers stay valid between calls. Model paths are joined from a folder, the skin name and a
 * kind name.
 */
#include "content/SkinCatalogue.h"

#include <string>

#include "store/CarSkinProduct.h"
#include "store/EnvironmentSkinProduct.h"

namespace {

// The kinds of assets/levels/kinds.json by shopIndex: entry i is the kind whose shopIndex is i.
const char* const kCarKinds[] = {"Car1x2", "Car1x3", "Truck2x3", "VIPCar", "Ambulance", "Bus1x4"};
const char* const kObstacleKinds[] = {"Cone",    "Tree",           "Barrier", "Planter",
                                      "Hedge",   "SpecialBollard", "Grandma", "BoomGate"};

CarSkinProduct MakeCarSkin(int id, const std::string& name) {
    CarSkinProduct skin;
    skin.id = id;
    skin.productName = name;
    // The push order follows the kind table, so index 2 of Classic is "Cars/Classic/Truck2x3";
    // reordering the table would move models to other indexes.
    for (const char* kind : kCarKinds) skin.movableModels.push_back("Cars/" + name + "/" + kind);
    return skin;
}

EnvironmentSkinProduct MakeEnvironmentSkin(int id, const std::string& name) {
    EnvironmentSkinProduct skin;
    skin.id = id;
    skin.productName = name;
    skin.skinModel = "Environments/" + name;
    for (const char* kind : kObstacleKinds) skin.obstacleModels.push_back("Obstacles/" + name + "/" + kind);
    return skin;
}

} // namespace

// The first skin of each type is the one a new player has.
const std::vector<const StoreProduct*>& SkinCatalogue() {
    static const CarSkinProduct classic = MakeCarSkin(0, "Classic");
    static const EnvironmentSkinProduct city = MakeEnvironmentSkin(1, "City");
    static const CarSkinProduct pastel = MakeCarSkin(2, "Pastel");
    static const CarSkinProduct neon = MakeCarSkin(3, "Neon");
    static const EnvironmentSkinProduct beach = MakeEnvironmentSkin(4, "Beach");
    // Car and environment skins share one run of ids, here equal to their positions.
    static const std::vector<const StoreProduct*> products{&classic, &city, &pastel, &neon, &beach};
    return products;
}
