#include "content/GameScene.h"

#include <utility>

#include "content/KeyboardMarker.h"
#include "content/KindModels.h"
#include "content/SceneLook.h"
#include "content/ShippedRecords.h"
#include "content/StoreCatalogue.h"
#include "content/audio/AudioContent.h"
#include "content/cars/CarContent.h"
#include "content/environments/EnvironmentContent.h"
#include "content/guidance/GuidanceLayer.h"
#include "content/icons/StoreIcons.h"
#include "content/meshes/Meshes.h"
#include "content/obstacles/ObstacleContent.h"
#include "content/rooms/RoomContent.h"
#include "content/screens/ChallengeScreens.h"
#include "content/screens/DecorateScreens.h"
#include "content/screens/GameCanvas.h"
#include "content/screens/PopupScreens.h"
#include "content/screens/StoreScreens.h"
#include "content/ui/UiKit.h"
#include "decoration/CollectRefresh.h"
#include "decoration/DecorateManager.h"
#include "decoration/RoomCameraFraming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "foundation/save/PrefsSettings.h"
#include "game/CameraController.h"
#include "game/GameAudioController.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "guidance/TutorialDatabase.h"
#include "level/GameConfigurations.h"
#include "level/JsonFields.h"
#include "level/LevelLoader.h"
#include "level/LevelObjectsSpawner.h"
#include "rules/CameraManager.h"
#include "rules/GameManager.h"
#include "rules/LiveRefresh.h"
#include "screens/GamePanel.h"
#include "simulation/GameLayers.h"
#include "store/StoreController.h"

namespace {

// The read-only game data, kept on the game controller's object for as long as the scene lives.
class GameData : public eng::Component {
public:
    GameData(LevelDatabase levels, GameConfigurations configurations)
        : levelDatabase(std::move(levels)), gameConfigurations(std::move(configurations)) {}
    // The level on the lot is one of these.
    ~GameData() override { LevelController::CurrentLevel = nullptr; }
    const LevelDatabase levelDatabase;
    const GameConfigurations gameConfigurations;
};

// Looking down on the lot; the camera controller turns only its yaw. It frames the lot for this
// field of view and draws with a wider one (the opening zoom ends at 50 degrees), which leaves
// the lot a margin all round.
constexpr float kCameraPitch = 60;
constexpr float kCameraFieldOfView = 40;
const eng::Color kSky{0.62f, 0.82f, 0.96f, 1};
// The decoration room floats in a soft warm backdrop.
constexpr float kRoomCameraPitch = 30;
const eng::Vec3 kRoomCameraTarget{0, 0.0f, 0};
const eng::Color kRoomBackground{0.99f, 0.87f, 0.75f, 1};

eng::Camera* BuildCamera(eng::GameObject* gameRoot) {
    eng::GameObject* o = eng::GameObject::Create("Main Camera", gameRoot);
    o->tag = "MainCamera";
    o->GetTransform().SetEulerAngles({kCameraPitch, 0, 0});
    auto* camera = o->AddComponent<eng::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->backgroundColor = kSky;
    o->AddComponent<CameraController>();
    return camera;
}

// The magnet booster's model waits high above the lot, out of sight, until it is used.
eng::Transform* BuildUMagnet(eng::GameObject* gameRoot) {
    eng::GameObject* o = eng::GameObject::Create("UMagnet", gameRoot);
    o->GetTransform().SetPosition({0, 40, 0});
    auto* renderer = o->AddComponent<eng::MeshRenderer>();
    renderer->mesh = MakeUMagnetMesh();
    auto material = std::make_shared<eng::Material>("Lit", "UMagnet");
    material->SetColor("_BaseColor", {1, 1, 1, 1});
    renderer->SetSharedMaterial(material);
    return &o->GetTransform();
}

// The rules and the two views they switch between: the parking view (the lot, its pools and the
// game camera live under it) and the decoration room, hidden until it is opened.
void BuildRules(eng::GameObject* gameRoot, eng::Camera* gameCamera) {
    eng::GameObject* decorate = eng::GameObject::Create("Decorate");
    decorate->SetActive(false);
    // The room is seen from its open front corner, looking into the far one, through its own
    // orthographic camera, which lives and sleeps with the room's root.
    eng::GameObject* roomView = eng::GameObject::Create("Decorate Camera", decorate);
    roomView->GetTransform().SetEulerAngles({kRoomCameraPitch, 45, 0});
    auto* roomCamera = roomView->AddComponent<eng::Camera>();
    roomCamera->orthographic = true;
    roomCamera->orthographicSize = DecorateManager::kClosedZoom;
    roomCamera->backgroundColor = kRoomBackground;
    auto* framing = roomView->AddComponent<RoomCameraFraming>();
    framing->target = kRoomCameraTarget;
    roomView->GetTransform().SetPosition(framing->PositionFor(static_cast<float>(eng::Screen::width) / static_cast<float>(eng::Screen::height)));
    eng::GameObject* roomHolder = eng::GameObject::Create("Room", decorate);
    eng::GameObject::Create("DecorateManager")->AddComponent<DecorateManager>()->roomParent = &roomHolder->GetTransform();

    auto* rules = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    rules->game = gameRoot;
    rules->decorate = decorate;
    rules->UMagnet = BuildUMagnet(gameRoot);
    auto* cameras = eng::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    cameras->GameMainCamera = gameCamera;
    cameras->DecorateMainCamera = roomCamera;
    // The lives refill in every view and behind every screen.
    eng::GameObject::Create("LiveRefresh")->AddComponent<LiveRefresh>();
}

// What sleeps with the lot while the room is open: the HUD, the guidance layer and the swipe
// surface. The keyboard play stays awake: the room's screen takes its keys.
void ListGameScreens(eng::GameObject* canvas) {
    GameManager* rules = GameManager::GetInstance();
    for (const char* path : {"GameUI", "TipData", "TouchHandler"})
        if (eng::Transform* part = canvas->GetTransform().Find(path)) rules->gameScreens.push_back(part->GetGameObject());
}

// Made inactive and woken once its music is listed: it starts the music when it wakes.
void BuildAudio() {
    eng::GameObject* o = eng::GameObject::Create("GameAudioController");
    o->SetActive(false);
    auto* audio = o->AddComponent<GameAudioController>();
    for (const std::string& name : BackgroundMusicClipNames()) audio->backgroundMusic.push_back(MusicClipPath(name));
    o->SetActive(true);
}

} // namespace

void GameScene::RegisterContent() {
    GameLayers::RegisterNames();
    eng::Resources::AddContent(&RegisterCarContent);
    eng::Resources::AddContent(&RegisterObstacleContent);
    eng::Resources::AddContent(&RegisterEnvironmentContent);
    eng::Resources::AddContent(&RegisterAudioContent);
    eng::Resources::AddContent(&kit::RegisterKitContent);
    eng::Resources::AddContent(&RegisterStoreIcons);
    eng::Resources::AddContent(&RegisterGuidanceContent);
    eng::Resources::AddContent(&RegisterStoreScreenContent);
    eng::Resources::AddContent(&RegisterRoomContent);
    eng::Resources::AddContent(&RegisterChallengeScreenContent);
}

std::vector<std::string> GameScene::Build() {
    PrefsSettings::Init();
    RegisterContent();

    LevelLoadResult levels = LevelLoader::Load();
    GameConfigurationsLoadResult configurations = GameConfigurationsLoader::Load();
    std::vector<std::string> errors = levels.errors;
    errors.insert(errors.end(), configurations.errors.begin(), configurations.errors.end());
    if (levels.database) {
        std::vector<std::string> missing = MissingKindModels(*levels.database);
        errors.insert(errors.end(), missing.begin(), missing.end());
    }
    // The tutorials name levels and their cars: they are checked against a whole catalogue only.
    TutorialDatabaseLoadResult tutorials;
    if (levels.database) tutorials = TutorialDatabaseLoader::Load(*levels.database);
    errors.insert(errors.end(), tutorials.errors.begin(), tutorials.errors.end());
    const std::vector<std::string> records = ShippedRecordProblems();
    errors.insert(errors.end(), records.begin(), records.end());
    LimitProblems(errors);
    if (!errors.empty()) {
        eng::Log::Error("The game scene cannot be built: the level catalogue, its models, the game configuration, the tutorials or the shipped records are broken");
        return errors;
    }

    // The order of creation is the order of the first frame's Start: the camera and the canvas
    // must be ready before the game controller builds the saved level.
    // The store loads its record as it wakes: the game controller takes its selection on its first frame.
    eng::GameObject* store = eng::GameObject::Create("StoreController");
    store->SetActive(false);
    store->AddComponent<StoreController>()->storeDatabase = &StoreCatalogue();
    store->SetActive(true);

    eng::GameObject* gameRoot = eng::GameObject::Create("Game");
    eng::Camera* gameCamera = BuildCamera(gameRoot);
    BuildSceneLook(gameRoot, gameCamera);
    // The room's coin box fills in every view and behind every screen; it lights the game
    // screen's coins-ready badge while it is full.
    auto* coinBox = eng::GameObject::Create("CollectRefresh")->AddComponent<CollectRefresh>();
    coinBox->onFull = [] {
        if (GamePanel* screen = GamePanel::GetInstance()) screen->UpdateRoomBtn();
    };
    eng::GameObject* canvas = BuildGameCanvas();
    // The tutorials point at levels of the catalogue; moving it below keeps its levels in place.
    BuildGuidanceLayer(canvas, std::move(*tutorials.database));
    BuildDecorateScreens(canvas, coinBox);
    // Under the pop-ups: the coin offer opens over the store.
    BuildStoreScreens(canvas);
    // Under the win screen, which closes over it after a challenge level.
    BuildChallengeScreens(canvas);
    BuildPopupScreens(canvas);
    BuildKeyboardPlay(canvas);
    eng::Scene::Current()->System<eng::EventSystem>();
    BuildRules(gameRoot, gameCamera);
    ListGameScreens(canvas);
    BuildAudio();
    eng::GameObject::Create("LevelObjectsSpawner")->AddComponent<LevelObjectsSpawner>();
    eng::GameObject::Create("LevelController")->AddComponent<LevelController>();

    eng::GameObject* game = eng::GameObject::Create("GameController");
    auto* data = game->AddComponent<GameData>(std::move(*levels.database), std::move(*configurations.configurations));
    auto* controller = game->AddComponent<GameController>();
    controller->levelDatabase = &data->levelDatabase;
    controller->gameConfigurations = &data->gameConfigurations;
    return {};
}
