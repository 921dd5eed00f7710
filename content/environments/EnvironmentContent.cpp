#include "content/environments/EnvironmentContent.h"

#include <memory>
#include <string>

#include "content/environments/PropContent.h"
#include "content/meshes/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/EnvironmentController.h"
#include "game/EnvironmentStartPanel.h"
#include "game/EnvironmentWinPanel.h"
#include "level/Level.h"

// The environment is laid out around the lot (X 0..W, Z 0..H) from its four corners, so that
// the level's size moves its parts but never stretches them:
// - the scenery blocks and the road pieces sit at the corner where their edge begins, going round
//   clockwise (top edge from the top-left corner, right edge from the top-right, bottom edge from
//   the bottom-right, left edge from the bottom-left, which never moves);
// - each block's frame runs along its edge, so its curb, a child, is centred along the edge by one
//   coordinate of that frame and keeps its distance from the edge in the other;
// - each road piece carries the "Road" trigger of its edge and the end point of the road leg that
//   leaves the screen past its corner.
// The triggers form a pinwheel: each covers its own edge from its corner, a strip kRoadBandDepth
// deep beyond the border, and reaches kRoadBandReach along it, which covers every lot up to that
// size. Past the lot the strips of two edges only meet in a line, so a car crossing any border
// enters exactly one trigger, at the moment its collider crosses. The left edge has a piece of its
// own: its trigger is none of the three authored road pieces, which sends cars to the left end point.
using eng::Vec3;

namespace {

constexpr float kRoadWidth = 5;        // from the lot border to the scenery
constexpr float kLane = 2.5f;          // cars drive this far outside the border (their turn radius)
constexpr float kAsphaltWidth = 3;     // round the lane, with grass verges on either side
constexpr float kCornerOffset = 0.25f; // the road pieces stand this far outside the lot's corners
constexpr float kRoadLength = 40;
constexpr float kRoadBandDepth = 3;    // more than a car at top speed moves in a physics step
constexpr float kRoadBandReach = 20;   // the largest authored lot is 15 cells across
constexpr float kRoadBandHeight = 4;
constexpr float kExitReach = 25;       // end points lie this far past the corner, off screen
// The kerb lies on the lot's asphalt, which reaches kAsphaltBeyond past the border, at its outer
// edge: a parked car's bumper keeps a gap to it, and leaving cars cross it on their way out.
constexpr float kAsphaltBeyond = 0.25f;
constexpr float kCurbInset = kRoadWidth - kAsphaltBeyond + kCurbDepth / 2; // from its block's origin
constexpr float kSceneryFrom = 1.5f;   // along an edge, from its corner
constexpr float kSceneryTo = 34;
constexpr float kSceneryStep = 4;
constexpr float kPropCorner = 0.5f; // the props stand this far out of the lot's corners, both ways
constexpr float kGroundSize = 400;

eng::GameObject* Node(const std::string& name, eng::GameObject* parent, Vec3 localPosition, float yaw = 0) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    o->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    return o;
}

void Draw(eng::GameObject* o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    auto* renderer = o->AddComponent<eng::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
}

eng::GameObject* Shape(const std::string& name, eng::GameObject* parent, Vec3 localPosition, float yaw,
                       std::shared_ptr<eng::Mesh> mesh, const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* o = Node(name, parent, localPosition, yaw);
    Draw(o, std::move(mesh), material);
    return o;
}

// Warm pools of light under the lamps that carry a light of their own, one near each corner of the
// lot (the renderer lights with a few point lights only).
const eng::Color kLampLight{1.0f, 0.78f, 0.45f, 1};
constexpr float kLampIntensity = 1.4f;
constexpr float kLampRange = 7;

// A lamp on the road's edge of a block, its arm reaching over the road; the first of each block
// lights the road round its corner.
void AddStreetLamp(eng::GameObject* block, int along, int out, float outSign, float at, const std::string& skin,
                   const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow, bool light) {
    Vec3 position(0);
    position[along] = at;
    position[out] = outSign * 0.1f;
    // The arm reaches along the lamp's +x, toward the road (against outSign on the `out` axis).
    const float yaw = out == 0 ? (outSign < 0 ? 0.0f : 180.0f) : (outSign < 0 ? 270.0f : 90.0f);
    eng::GameObject* lamp = Shape("StreetLamp", block, position, yaw, MakeStreetLampMesh(skin), lit);
    Shape("LampHead", lamp, Vec3(0), 0, MakeLampHeadMesh(skin), glow);
    if (!light) return;
    eng::GameObject* bulb = Node("LampLight", lamp, StreetLampLight());
    auto* pointLight = bulb->AddComponent<eng::Light>();
    pointLight->type = eng::LightType::Point;
    pointLight->color = kLampLight;
    pointLight->intensity = kLampIntensity;
    pointLight->range = kLampRange;
}

// The skin's sun, as a part of its environment: a new environment brings its own light.
void AddSun(eng::GameObject* root, const EnvironmentPalette& palette) {
    eng::GameObject* sun = Node("Directional Light", root, Vec3(0));
    sun->GetTransform().SetLocalEulerAngles(palette.sunAngles);
    auto* light = sun->AddComponent<eng::Light>();
    light->type = eng::LightType::Directional;
    light->color = palette.sunColor;
    light->intensity = palette.sunIntensity;
    light->shadows = eng::LightShadows::Soft;
    light->shadowStrength = palette.shadowStrength;
}

// Houses facing the road (yaw `facing`) with bushes before and trees behind them, along the
// block's local axis `along` (0 = x, 2 = z) from its corner on, away from the road along `out`
// (sign `outSign`). Nothing stands behind the corner: the road of the previous edge leaves the
// screen there.
void AddScenery(eng::GameObject* block, int along, int out, float outSign, float facing, const std::string& skin,
                const std::shared_ptr<eng::Material>& lit, const std::shared_ptr<eng::Material>& glow) {
    const EnvironmentPalette& palette = GetEnvironmentPalette(skin);
    int i = 0;
    for (float s = kSceneryFrom; s <= kSceneryTo; s += kSceneryStep, ++i) {
        if (palette.lamps && i % 2 == 0) AddStreetLamp(block, along, out, outSign, s + 1, skin, lit, glow, i == 0);
        Vec3 house(0), tree(0), bush(0);
        house[along] = s;
        house[out] = outSign * 2;
        tree[along] = bush[along] = s + kSceneryStep / 2;
        tree[out] = outSign * 4.5f;
        bush[out] = outSign * 0.5f;
        Shape("House", block, house, facing, MakeHouseMesh(i, skin), lit);
        Shape("Tree", block, tree, 0, MakeSceneryTreeMesh(i, skin), lit);
        Shape("Bush", block, bush, 0, MakeBushMesh(i, skin), lit);
    }
}

// A curb, stretched along its own X axis by the layout.
eng::Transform* Curb(const std::string& name, eng::GameObject* block, Vec3 localPosition, float yaw,
                     const std::string& skin, const std::shared_ptr<eng::Material>& lit) {
    return &Shape(name, block, localPosition, yaw, MakeCurbMesh(skin), lit)->GetTransform();
}

// A road piece: the "Road" trigger box (centre and size in the piece's space), the asphalt and
// an end point.
struct RoadPiece {
    eng::GameObject* piece;
    eng::Transform* endPoint;
};

RoadPiece Road(const std::string& name, eng::GameObject* root, Vec3 position, Vec3 bandCentre,
               Vec3 bandSize, Vec3 asphaltCentre, float asphaltYaw, const std::string& endPointName,
               Vec3 endPoint, const std::string& skin, const std::shared_ptr<eng::Material>& lit) {
    eng::GameObject* piece = Node(name, root, position);
    piece->tag = "Road";
    auto* trigger = piece->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->SetCenter(bandCentre);
    trigger->SetSize(bandSize);
    Shape("Asphalt", piece, asphaltCentre, asphaltYaw, MakeRoadMesh(kRoadLength, kAsphaltWidth, skin), lit);
    return {piece, &Node(endPointName, piece, endPoint)->GetTransform()};
}

// A world-space canvas lying flat on the ground of the lot, its lower-left corner at the lot's
// origin, 100 canvas units to the cell.
eng::Canvas* LotCanvas(const std::string& name, eng::GameObject* root, float height) {
    eng::GameObject* o = eng::GameObject::Create(name, root);
    auto* canvas = o->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    eng::RectTransform* rect = canvas->Rect();
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({0, height});
    o->GetTransform().SetLocalEulerAngles({90, 0, 0});
    o->GetTransform().SetLocalScale(Vec3(1 / EnvironmentStartPanel::kUnitsPerCell));
    return canvas;
}

eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, eng::Vec2 size,
                 eng::Vec2 position, int fontSize) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    auto* label = o->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->Rect()->SetSizeDelta(size);
    label->Rect()->SetAnchoredPosition(position);
    return label;
}

eng::Image* Picture(eng::GameObject* parent, const std::string& name, eng::Color color, eng::Vec2 size,
                    eng::Vec2 position) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    auto* image = o->AddComponent<eng::Image>();
    image->color = color;
    // The panels lie under the swipes; they must not catch them.
    image->raycastTarget = false;
    image->Rect()->SetSizeDelta(size);
    image->Rect()->SetAnchoredPosition(position);
    return image;
}

void BuildStartPanel(eng::GameObject* root, EnvironmentStartPanel* panel) {
    eng::Canvas* canvas = LotCanvas("StartCanvas", root, 0.02f);
    panel->startCanvas = canvas->GetGameObject();
    panel->startCanvasRect = canvas->Rect();
    panel->startCanvasGroup = canvas->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->startCanvasGroup->blocksRaycasts = false;
    panel->tapToPlayText = Label(canvas->GetGameObject(), "tapToPlayText", "TAP TO PLAY", {500, 100}, {0, 0}, 63);
    panel->growthDuration = 0.6f;
    panel->shrinkageDuration = 0.6f;
    panel->growthScale = 1.08f;
    panel->shrinkageScale = 0.92f;
    panel->growthEasing = eng::Ease::SineInOut;
    panel->shrinkageEasing = eng::Ease::SineInOut;
    // Shown by the camera's opening zoom.
    panel->startCanvas->SetActive(false);
}

void BuildWinPanel(eng::GameObject* root, EnvironmentWinPanel* panel) {
    eng::Canvas* canvas = LotCanvas("WinCanvas", root, 0.03f);
    canvas->Rect()->SetSizeDelta({600, 600});
    panel->winCanvas = canvas->GetGameObject();
    panel->winCanvasRect = canvas->Rect();
    panel->winCanvasGroup = canvas->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->winCanvasGroup->blocksRaycasts = false;
    eng::GameObject* o = canvas->GetGameObject();
    panel->imgCoin = Picture(o, "imgCoin", {1, 0.82f, 0.2f, 1}, {120, 120}, {-90, 80});
    panel->txtCoinNum = Label(o, "txtCoinNum", "+50", {200, 120}, {70, 80}, 80);
    panel->imgBonus = Picture(o, "imgBonus", {0.2f, 0.7f, 0.3f, 1}, {360, 120}, {0, -100});
    panel->imgBonus->GetGameObject()->AddComponent<eng::Button>();
    panel->txtBonus = Label(panel->imgBonus->GetGameObject(), "txtBonus", "BONUS", {360, 120}, {0, 0}, 60);
    // Shown by the win screen.
    panel->winCanvas->SetActive(false);
}

eng::GameObject* BuildEnvironment(const std::string& skin) {
    eng::GameObject* root = eng::GameObject::Create(skin);
    // The controller finds the panels when it wakes.
    auto* startPanel = root->AddComponent<EnvironmentStartPanel>();
    auto* winPanel = root->AddComponent<EnvironmentWinPanel>();
    auto* env = root->AddComponent<EnvironmentController>();
    env->blendDuration = 0.5f;
    env->winAmountOfCoins = 50;

    auto lit = std::make_shared<eng::Material>("Lit", skin + "Scenery");
    lit->SetColor("_BaseColor", {1, 1, 1, 1});
    // Lamps glow whatever light falls on them.
    auto glow = std::make_shared<eng::Material>("Lit", skin + "Glow");
    glow->SetColor("_BaseColor", {1, 1, 1, 1});
    glow->SetColor("_Albedo", {0.55f, 0.45f, 0.25f, 0});
    AddSun(root, GetEnvironmentPalette(skin));

    // Far wider than any view of the lot reaches, landscape windows included: no pixel shows
    // past the edge of the world.
    Shape("Ground", root, {7.5f, 0, 7.5f}, 0, MakeGroundMesh(kGroundSize, kGroundSize, skin), lit);

    // Block frames: the left, right and bottom blocks run along their local +Z with the road at
    // their local +X; the top block runs along its local +X with the road at its local -Z.
    // Only the left block and the left road piece stand where they are built; the layout places
    // the others.
    eng::GameObject* left = Node("LeftEnvironment", root, {-kRoadWidth, 0, 0}, 0);
    eng::GameObject* top = Node("TopEnvironment", root, Vec3(0), 0);
    eng::GameObject* right = Node("RightEnvironment", root, Vec3(0), 180);
    eng::GameObject* bottom = Node("BottomEnvironment", root, Vec3(0), 270);
    for (eng::GameObject* block : {left, right, bottom}) AddScenery(block, 2, 0, -1, 90, skin, lit, glow);
    AddScenery(top, 0, 2, 1, 180, skin, lit, glow);
    // On the grass inside the road's loop, at the lot's two top corners (where no car drives),
    // facing the player: the traffic light top left, the arrow sign top right.
    AddTrafficLight(top, {-kPropCorner, 0, kPropCorner - kRoadWidth}, 180, lit, glow);
    AddArrowSign(right, {kRoadWidth - kPropCorner, 0, -kPropCorner}, 0, lit, glow);
    env->leftEnvironment = &left->GetTransform();
    env->topEnvironment = &top->GetTransform();
    env->rightEnvironment = &right->GetTransform();
    env->bottomEnvironment = &bottom->GetTransform();

    env->leftBorder = Curb("LeftBorder", left, {kCurbInset, 0, 0}, 90, skin, lit);
    env->topBorder = Curb("TopBorder", top, {0, 0, -kCurbInset}, 0, skin, lit);
    env->rightBorder = Curb("RightBorder", right, {kCurbInset, 0, 0}, 90, skin, lit);
    env->bottomBorder = Curb("BottomBorder", bottom, {kCurbInset, 0, 0}, 90, skin, lit);

    // In each piece's space: the trigger strip, the asphalt's centre and the end point, all measured
    // from the corner the piece stands kCornerOffset outside of.
    const float c = kCornerOffset, d = kRoadBandDepth, r = kRoadBandReach, bandY = kRoadBandHeight / 4;
    // Each road begins at the far side of the crossing road at its corner.
    const float back = kLane + kAsphaltWidth / 2;
    const float lane = kLane - c, along = kRoadLength / 2 - back + c, exit = kExitReach - c;
    RoadPiece topRoad = Road("TopRoad", root, Vec3(0), {r / 2 + c, bandY, d / 2 - c}, {r, kRoadBandHeight, d},
                             {along, 0, lane}, 0, "LeftOutRoadEndPoint", {-lane, 0, exit}, skin, lit);
    RoadPiece rightRoad = Road("RightRoad", root, Vec3(0), {d / 2 - c, bandY, -r / 2 - c}, {d, kRoadBandHeight, r},
                               {lane, 0, -along}, 90, "TopRoadEndPoint", {exit, 0, lane}, skin, lit);
    RoadPiece bottomRoad = Road("BottomRoad", root, Vec3(0), {-r / 2 - c, bandY, -d / 2 + c},
                                {r, kRoadBandHeight, d}, {-along, 0, -lane}, 0, "RightRoadEndPoint",
                                {lane, 0, -exit}, skin, lit);
    RoadPiece leftRoad = Road("LeftRoad", root, {-c, 0, -c}, {-d / 2 + c, bandY, r / 2 + c}, {d, kRoadBandHeight, r},
                              {-lane, 0, along}, 90, "BottomRoadEndPoint", {-exit, 0, -lane}, skin, lit);
    env->topRoad = &topRoad.piece->GetTransform();
    env->rightRoad = &rightRoad.piece->GetTransform();
    env->bottomRoad = &bottomRoad.piece->GetTransform();
    env->leftOutRoadEndPoint = topRoad.endPoint;
    env->topRoadEndPoint = rightRoad.endPoint;
    env->rightRoadEndPoint = bottomRoad.endPoint;
    env->bottomRoadEndPoint = leftRoad.endPoint;

    // One material for the three stripe areas; each area is a unit square from its origin,
    // stretched by the layout (the bottom one turned round so its stripes face the bottom road).
    env->parkingPatternMaterial = std::make_shared<eng::Material>("ParkingPattern", skin + "Parking");
    env->parkingPatternMaterial->SetVector(EnvironmentController::TILING_ID, {1, 1, 0, 0});
    env->parkingPatternMaterial->SetFloat(EnvironmentController::BLEND_ID, 1);
    // Bay lines a tenth of a cell wide on the lots of most levels, not bands under the cars.
    env->parkingPatternMaterial->SetFloat("_StripeWidth", 0.03f);
    auto parking = [&](const std::string& name, float yaw) {
        eng::GameObject* area = Node(name, root, {0, 0, 0}, yaw);
        Shape("Surface", area, {0.5f, 0, 0.5f}, 0, MakeLotGroundMesh(1, 1, skin), env->parkingPatternMaterial);
        return &area->GetTransform();
    };
    env->bottomParking = parking("BottomParking", 180);
    env->middleParking = parking("MiddleParking", 0);
    env->topParking = parking("TopParking", 0);

    BuildStartPanel(root, startPanel);
    BuildWinPanel(root, winPanel);

    // Authored for the default lot; every level lays it out again.
    const Level defaultLot;
    env->Init(&defaultLot, true);
    return root;
}

} // namespace

std::string EnvironmentModelPath(const std::string& skin) { return "Environments/" + skin; }

void RegisterEnvironmentContent() {
    for (const std::string& skin : EnvironmentSkinNames())
        eng::Resources::RegisterPrefab(EnvironmentModelPath(skin), [skin] { return BuildEnvironment(skin); });
}
