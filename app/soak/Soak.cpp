#include "app/soak/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/autoplay/LotPuzzle.h"
#include "app/driver/HeadlessDriver.h"
#include "content/meshes/MeshCache.h"
#include "decoration/RoomManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataPaths.h"
#include "engine/io/JsonText.h"
#include "engine/io/PreferenceStore.h"
#include "engine/resources/ObjectPool.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "level/GridPlacement.h"
#include "level/Level.h"
#include "level/LevelObjectsSpawner.h"
#include "level/LevelPoolHandler.h"
#include "simulation/MovableController.h"
#include "simulation/ObstacleController.h"
#include "store/StoreSaveData.h"

namespace {

constexpr int kCommandsPerBatch = 40;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
// Memory may grow during the first third of the run, while content is built on its first use
// and the caches fill. After that it is flat when the peak of the last third is within this of
// the peak of the middle third: room for a screen first opened late, none for steady growth (a
// cache that keeps everything it was asked for grew 4 MB a minute).
constexpr double kAllowedGrowthMb = 8;
constexpr long kProblemsShown = 5;

const char* const kButtons[] = {
    "Canvas/GameUI/devPanel/btnNext",   "Canvas/GameUI/devPanel/btnPrev",     "Canvas/GameUI/devPanel/btnSkip",
    "Canvas/GameUI/devPanel/btnFirst",  "Canvas/WinPanel/frame/btnClose",     "Canvas/WinPanel/frame/btnDoubleReward",
    "Canvas/FailPanel/frame/btnAds",    "Canvas/FailPanel/frame/btncontinue", "Canvas/FailRetryPanel/frame/btnRetry",
};
const char* const kDirections[] = {"+x", "-x", "+z", "-z"};

class Monkey {
public:
    explicit Monkey(uint32_t seed) : random_(seed) {}

    std::string Batch(int cars) {
        std::ostringstream script;
        for (int i = 0; i < kCommandsPerBatch; ++i) script << Command(cars) << '\n';
        return script.str();
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int X() { return Pick(kScreenWidth); }
    int Y() { return Pick(kScreenHeight); }

    std::string Command(int cars) {
        switch (Pick(10)) {
        case 0: return "tap " + std::to_string(X()) + " " + std::to_string(Y());
        case 1:
        case 2:
            return "swipe " + std::to_string(X()) + " " + std::to_string(Y()) + " " + std::to_string(X()) + " " +
                   std::to_string(Y()) + " " + std::to_string(2 + Pick(5));
        case 3:
        case 4:
            return cars > 0 ? "swipe-car " + std::to_string(Pick(cars)) + " " + kDirections[Pick(4)] : "frames 2";
        case 5: return "press " + std::to_string(X()) + " " + std::to_string(Y());
        case 6: return "drag " + std::to_string(X()) + " " + std::to_string(Y());
        case 7: return "release " + std::to_string(X()) + " " + std::to_string(Y());
        case 8: return Pick(4) == 0 ? std::string("click ") + kButtons[Pick(std::size(kButtons))] : "frames 3";
        default: return "advance " + std::to_string(0.1 * (1 + Pick(12)));
        }
    }

    std::mt19937 random_;
};

// Store unlocks so far: the one way coins may fall.
// What coins buy: store unlocks (their counters) and the decoration rooms' places.
int Purchases() {
    int places = 0;
    if (RoomManager* rooms = RoomManager::GetInstance())
        for (const Room& room : rooms->roomData.roomList)
            for (const FurnitureData& place : room.furnitures) places += place.isUnLock;
    return eng::PreferenceStore::GetInt("SkinCount") + eng::PreferenceStore::GetInt("EnviornmentCount") + places;
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Every file of the player folder reads as what it is; nothing was set aside or left half-written.
std::string SaveFolderProblem() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(eng::DataPaths::PlayerDataDir(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".bad")) return name + " was set aside";
        if (eng::IsTempName(name)) return name + " is left from a save";
        const std::optional<std::string> bytes = eng::ReadWholeFile(entry.path());
        if (!bytes) continue;
        std::string error;
        if (name.ends_with(".json") && !eng::ParseJsonText(*bytes, error)) return name + " does not parse: " + error;
        if (name == "StoreData.dat" && !store_file::Decode(*bytes, error)) return name + " does not decode: " + error;
    }
    return "";
}

// While a level is played and no car drives, every car stands on cells of its own, and on none
// of an obstacle that blocks.
std::string LotProblem() {
    if (!GameController::GameStage) return "";
    for (MovableController* car : LevelObjectsSpawner::movables)
        if (car->IsMoving() || car->IsFinishing()) return "";
    LotPuzzle lot;
    std::string error;
    if (LotPuzzle::Read(lot, error, LotPuzzle::Obstacles::BlockingNow)) return "";
    std::string cars;
    for (size_t i = 0; i < LevelObjectsSpawner::movables.size(); ++i) {
        const MovableController* car = LevelObjectsSpawner::movables[i];
        if (!car->Data() || !LevelController::CurrentLevel) continue;
        const eng::Vec3 off = car->Position() - PlaceOnGrid(*car->Data(), LevelController::CurrentLevel->size.y).position;
        if (std::fabs(off.x - std::round(off.x)) > 0.05f || std::fabs(off.z - std::round(off.z)) > 0.05f)
            cars += " car " + std::to_string(i) + " is off by (" + std::to_string(off.x) + ", " + std::to_string(off.z) + ")";
    }
    return "the lot reads wrong: " + error + cars;
}

// Once a level is being played and no replay runs, every car and obstacle on the lot has grown to
// its full size. One caught small (its grow-in stopped halfway) is drawn small, and its collider
// is as small: other cars drive into it unseen.
std::string SizeProblem() {
    if (!GameController::GameStage || LevelController::isReplaying) return "";
    std::string found;
    auto check = [&found](const eng::Component* object, const char* what, size_t i) {
        const float scale = object->GetTransform()->LocalScale().x;
        if (std::fabs(scale - 1) > 1e-3f)
            found += std::string(found.empty() ? "" : ", ") + what + " " + std::to_string(i) + " at " + std::to_string(scale);
    };
    for (size_t i = 0; i < LevelObjectsSpawner::movables.size(); ++i) check(LevelObjectsSpawner::movables[i], "car", i);
    for (size_t i = 0; i < LevelObjectsSpawner::obstacles.size(); ++i) check(LevelObjectsSpawner::obstacles[i], "obstacle", i);
    return found.empty() ? "" : "not at full size: " + found;
}

// Every car and obstacle out of its pool belongs to the level being played: it is on the lot's
// lists, or it is a car driving out along the road. Any other was left behind by an earlier
// placement, unseen by the lot's checks, and may stand on the cells of the new lot.
template <class Pools, class Listed>
void LeftBehind(const Pools& pools, const Listed& listed, const char* what, std::string& found) {
    using Controller = std::remove_pointer_t<typename Listed::value_type>;
    for (const auto& [kind, pool] : pools)
        for (eng::GameObject* object : pool->Instances()) {
            Controller* controller = object->GetComponent<Controller>();
            if (!object->ActiveSelf() || std::find(listed.begin(), listed.end(), controller) != listed.end()) continue;
            if constexpr (std::is_same_v<Controller, MovableController>)
                if (controller && controller->IsFinishing()) continue;
            const eng::Vec3 at = object->GetTransform().Position();
            found += std::string(found.empty() ? "" : ", ") + what + " " + object->name + " at (" + std::to_string(at.x) +
                     ", " + std::to_string(at.z) + ")";
        }
}

std::string PoolProblem() {
    std::string found;
    LeftBehind(LevelPoolHandler::movablePools, LevelObjectsSpawner::movables, "car", found);
    LeftBehind(LevelPoolHandler::obstaclePools, LevelObjectsSpawner::obstacles, "obstacle", found);
    return found.empty() ? "" : "out of its pool but on no list: " + found;
}

} // namespace

int RunSoak(const SoakOptions& options, eng::World& world, std::ostream& out, std::ostream& err) {
    std::ostringstream driverOut, driverErr;
    HeadlessDriver driver(world, static_cast<float>(kFrame), driverOut, driverErr);
    Monkey monkey(options.seed);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

    long batches = 0, commands = 0, problems = 0;
    int lastCoins = GameController::CoinsCount(), lastPurchases = Purchases();
    int levelsSeen = 0, lastLevel = -1;
    double peakMb[3] = {0, 0, 0}; // of each third of the run
    while (elapsed() < options.seconds) {
        const std::string batch = monkey.Batch(LevelObjectsSpawner::MovablesCount());
        std::istringstream script(batch), settle("advance 3\n");
        const long framesBefore = eng::Time::frameCount;
        driver.Run(script); // a line that cannot run (a hidden button) ends the batch early
        driver.Run(settle);
        eng::Clock::Advance(static_cast<double>(eng::Time::frameCount - framesBefore) * kFrame);
        ++batches;
        commands += kCommandsPerBatch;
        driverOut.str("");
        driverErr.str("");
        eng::Log::Clear();

        std::vector<std::string> found;
        if (std::string lot = LotProblem(); !lot.empty()) found.push_back(lot);
        if (std::string pools = PoolProblem(); !pools.empty()) found.push_back(pools);
        if (std::string sizes = SizeProblem(); !sizes.empty()) found.push_back(sizes);
        if (std::string saves = SaveFolderProblem(); !saves.empty()) found.push_back(saves);
        const int coins = GameController::CoinsCount(), purchases = Purchases();
        if (coins < lastCoins && purchases == lastPurchases)
            found.push_back("the coins fell from " + std::to_string(lastCoins) + " to " + std::to_string(coins) +
                            " without a purchase");
        lastCoins = coins;
        lastPurchases = purchases;
        // The first few come with their script, to replay them; a flood of the same adds nothing.
        for (const std::string& problem : found) {
            if (++problems <= kProblemsShown) err << "soak: batch " << batches << ": " << problem << "; its script:\n" << batch;
        }
        if (GameController::CurrentLevelId() != lastLevel) {
            lastLevel = GameController::CurrentLevelId();
            ++levelsSeen;
        }
        const int third = std::min(2, static_cast<int>(3 * elapsed() / options.seconds));
        peakMb[third] = std::max(peakMb[third], ResidentMb());
    }
    if (peakMb[1] > 0 && peakMb[2] > peakMb[1] + kAllowedGrowthMb) {
        err << "soak: memory is not flat: its peak grew from " << peakMb[1] << " MB in the middle third of the run to "
            << peakMb[2] << " MB in the last\n";
        ++problems;
    }
    out << "soak: " << batches << " batches, " << commands << " commands, " << levelsSeen << " level changes, "
        << "memory peaks by thirds " << static_cast<int>(peakMb[0]) << ", " << static_cast<int>(peakMb[1]) << ", "
        << static_cast<int>(peakMb[2]) << " MB, " << problems << " problems, seed " << options.seed << '\n';
    const MeshCacheContents meshes = MeshCacheNow();
    out << "soak: mesh cache " << meshes.meshes << " meshes, " << meshes.bytes / 1024 << " KB (" << meshes.unusedMeshes
        << " unused, " << meshes.unusedBytes / 1024 << " KB)\n";
    return problems == 0 ? 0 : 1;
}
