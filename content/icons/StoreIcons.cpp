/*
 * Registers a drawing function for each car skin, each environment skin and the coming-soon tile,
 * so no picture is drawn at registration. RegisterStoreIcons has to run before those sprite paths
 * are looked up. Each function gathers IconParts from the model makers and leaves the drawing to
 * RenderIcon, naming the sprite with the same path it is registered under.
 */
#include "content/icons/StoreIcons.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/icons/IconRaster.h"
#include "content/meshes/Meshes.h"
#include "engine/resources/Resources.h"

using eng::Mat4;
using eng::Vec3;

namespace {

// The turn is applied to the model first and the move after it, so a piece spins about its own
// origin and not about the scene's.
Mat4 At(const Vec3& position, float yaw = 0) {
    return glm::rotate(glm::translate(Mat4(1.0f), position), glm::radians(yaw), Vec3(0, 1, 0));
}

// The skin's sedan in its first paint, and the VIP car behind it: a skin is its paint and details.
eng::Sprite CarSkinIcon(const std::string& skin) {
    std::vector<IconPart> parts{{MakeCarMesh("Car1x2", MakeCarPalette(skin, "Car1x2", 0)), At({0, 0, 0})},
                                {MakeCarMesh("Car1x3", MakeCarPalette(skin, "Car1x3", 1)), At({1.1f, 0, 0.5f})}};
    return RenderIcon(CarSkinIconPath(skin), parts, kStoreIconSize);
}

// A corner of the lot with its verge, a house, a tree and a cone.
eng::Sprite EnvironmentSkinIcon(const std::string& skin) {
    std::vector<IconPart> parts{
        {MakeGroundMesh(4, 4, skin), At({0, 0, 0})},
        {MakeLotGroundMesh(2, 2, skin), At({0.6f, 0, -0.6f})},
        {MakeHouseMesh(0, skin), At({-0.9f, 0, 1.0f}, 180)},
        {MakeSceneryTreeMesh(0, skin), At({1.2f, 0, 1.3f})},
        {MakeObstacleMesh("Cone", skin), At({0.6f, 0, -0.6f})},
    };
    IconView view;
    view.pitch = 40;
    view.margin = 0.05f;
    return RenderIcon(EnvironmentSkinIconPath(skin), parts, kStoreIconSize, view);
}

eng::Sprite ComingSoonIcon() {
    const eng::Color grey{0.62f, 0.64f, 0.7f, 1};
    // One grey in all eight colours leaves only the shading to tell the parts apart.
    CarPalette flat{grey, grey, grey, grey, grey, grey, grey, grey};
    return RenderIcon(kComingSoonIconPath, {{MakeCarMesh("Car1x2", flat), Mat4(1.0f)}}, kStoreIconSize);
}

} // namespace

std::string CarSkinIconPath(const std::string& skin) { return "StoreIcons/Cars/" + skin; }
std::string EnvironmentSkinIconPath(const std::string& skin) { return "StoreIcons/Environments/" + skin; }

void RegisterStoreIcons() {
    // The lambda keeps its own copy of the name, because it runs after the loop's variable is
    // gone.
    for (const std::string& skin : CarSkinNames())
        eng::Resources::RegisterSprite(CarSkinIconPath(skin), std::function<eng::Sprite()>([skin] { return CarSkinIcon(skin); }));
    for (const std::string& skin : EnvironmentSkinNames())
        eng::Resources::RegisterSprite(EnvironmentSkinIconPath(skin),
                                       std::function<eng::Sprite()>([skin] { return EnvironmentSkinIcon(skin); }));
    eng::Resources::RegisterSprite(kComingSoonIconPath, std::function<eng::Sprite()>(&ComingSoonIcon));
}
