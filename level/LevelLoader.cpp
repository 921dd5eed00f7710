#include "level/LevelLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "level/GridPlacement.h"
#include "level/JsonFields.h"

namespace {

using nlohmann::json;
using Need = JsonFields::Need;
using Errors = std::vector<std::string>;
using NameIndex = std::map<std::string, int>;

// Lots and footprints both lie between one cell and the largest lot.
bool IsLotSide(eng::Vec2Int size) {
    return size.x >= 1 && size.y >= 1 && size.x <= FieldElement::kMaxSide && size.y <= FieldElement::kMaxSide;
}

std::string SideRule(const char* field) {
    const std::string most = std::to_string(FieldElement::kMaxSide);
    return std::string("field '") + field + "' must be from [1, 1] to [" + most + ", " + most + "]";
}

std::string CellText(eng::Vec2Int cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Returns whether the kind has a usable name and shop index.
template <class Kind>
bool ParseKind(const json& value, const std::string& where, Kind& kind, Errors& errors) {
    JsonFields fields(value, where, errors);
    bool named = fields.String("name", kind.name, Need::Required);
    if (named && kind.name.empty()) {
        fields.Error("field 'name' must not be empty");
        named = false;
    }
    bool indexed = fields.Int("shopIndex", kind.shopIndex, Need::Required);
    if (indexed && kind.shopIndex < 0) {
        fields.Error("field 'shopIndex' must not be negative");
        indexed = false;
    }
    FieldElement& element = kind.fieldElement;
    if (fields.Vec2Int("size", element.size, Need::Required) && !IsLotSide(element.size))
        fields.Error(SideRule("size"));
    fields.Float("horizontalOffset", element.horizontalOffset, Need::Optional);
    fields.Float("verticalOffset", element.verticalOffset, Need::Optional);
    fields.String("texture", element.texture, Need::Optional);
    fields.RejectUnknown();
    return named && indexed;
}

template <class Kind>
void ParseKindList(const json* list, const std::string& file, const std::string& label, std::vector<Kind>& kinds,
                   NameIndex& byName, Errors& errors) {
    if (!list) return;
    kinds.resize(list->size());
    std::map<int, int> byShopIndex;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = file + ": " + label + " " + std::to_string(i);
        if (!ParseKind((*list)[i], where, kinds[i], errors)) continue;
        if (!IsLotSide(kinds[i].fieldElement.size)) kinds[i].fieldElement.size = {1, 1}; // reported; keeps checks cheap
        const Kind& kind = kinds[i];
        const std::string named = where + " (" + kind.name + ")";
        if (auto [it, added] = byName.emplace(kind.name, static_cast<int>(i)); !added)
            errors.push_back(named + ": the name is already used by " + label + " " + std::to_string(it->second));
        // Each kind takes its own model from the skins by shop index, so two kinds cannot share one.
        if (auto [it, added] = byShopIndex.emplace(kind.shopIndex, static_cast<int>(i)); !added)
            errors.push_back(named + ": shopIndex " + std::to_string(kind.shopIndex) + " is already used by " +
                             label + " " + std::to_string(it->second));
    }
}

struct KindNames {
    NameIndex cars;
    NameIndex obstacles;
};

void ParseKinds(const LevelSource& source, LevelDatabase& database, KindNames& names, Errors& errors) {
    const json document = ParseJsonDocument(source.name, source.text, errors);
    if (document.is_discarded()) return;
    JsonFields fields(document, source.name, errors);
    const json* cars = fields.Array("movableObjects", Need::Required);
    const json* obstacles = fields.Array("obstacles", Need::Required);
    fields.RejectUnknown();
    ParseKindList(cars, source.name, "car kind", database.movableObjects, names.cars, errors);
    ParseKindList(obstacles, source.name, "obstacle kind", database.obstacles, names.obstacles, errors);
}

// One placed object of a level while its footprint is checked.
struct Placed {
    std::string where; // "<file>: <list> level i, car j (Kind)"
    std::string label; // "car j (Kind)"
    eng::Vec2Int position;
    int quarterTurn = 0;
    const FieldElement* footprint = nullptr;
};

// Reads one placement; returns false (with the errors reported) when it cannot be placed.
template <class Data, class Kind>
bool ParsePlacement(const json& value, const std::string& levelWhere, const std::string& objectName, int index,
                    const std::vector<Kind>& kinds, const NameIndex& byName, Data& data, Placed& placed,
                    Errors& errors) {
    placed.label = objectName + " " + std::to_string(index);
    if (value.is_object()) {
        auto kind = value.find("kind");
        if (kind != value.end() && kind->is_string()) placed.label += " (" + kind->get<std::string>() + ")";
    }
    placed.where = levelWhere + ", " + placed.label;
    JsonFields fields(value, placed.where, errors);
    bool ok = true;
    std::string kindName;
    if (fields.String("kind", kindName, Need::Required)) {
        auto found = byName.find(kindName);
        if (found == byName.end()) {
            fields.Error("unknown " + objectName + " kind '" + kindName + "'");
            ok = false;
        } else {
            data.element = &kinds[static_cast<size_t>(found->second)];
        }
    } else {
        ok = false;
    }
    ok = fields.Vec2Int("position", data.position, Need::Required) && ok;
    if (fields.Int("angle", data.angle, Need::Required)) {
        if (auto turn = QuarterTurn(data.angle)) {
            placed.quarterTurn = *turn;
        } else {
            fields.Error("angle " + std::to_string(data.angle) +
                         " is not a quarter turn (0, 90, 180, 270, -90, -180 or -270)");
            ok = false;
        }
    } else {
        ok = false;
    }
    fields.RejectUnknown();
    if (ok) {
        placed.position = data.position;
        placed.footprint = &data.element->fieldElement;
    }
    return ok;
}

// Every footprint must lie inside the lot and cover cells no other object covers.
void CheckFootprints(const std::vector<Placed>& objects, eng::Vec2Int size, Errors& errors) {
    std::map<std::pair<int, int>, const Placed*> owners;
    auto outside = [&](eng::Vec2Int cell) { return cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y; };
    for (const Placed& object : objects) {
        // The anchor is the first cell of every footprint; testing it alone first keeps far-off
        // anchors from overflowing the cell arithmetic.
        std::vector<eng::Vec2Int> cells{object.position};
        if (!outside(object.position)) cells = object.footprint->GetGridCells(object.position, object.quarterTurn);
        auto out = std::find_if(cells.begin(), cells.end(), outside);
        if (out != cells.end()) {
            errors.push_back(object.where + ": covers cell " + CellText(*out) + ", outside the " +
                             std::to_string(size.x) + " x " + std::to_string(size.y) + " lot");
            continue;
        }
        for (eng::Vec2Int cell : cells) {
            auto [it, added] = owners.emplace(std::make_pair(cell.x, cell.y), &object);
            if (!added) {
                errors.push_back(object.where + ": overlaps " + it->second->label + " at cell " + CellText(cell));
                break;
            }
        }
    }
}

Level ParseLevel(const json& value, const std::string& where, const LevelDatabase& database, const KindNames& names,
                 Errors& errors) {
    Level level;
    JsonFields fields(value, where, errors);
    const bool sized = fields.Vec2Int("size", level.size, Need::Required);
    if (sized && !IsLotSide(level.size)) fields.Error(SideRule("size"));
    const json* cars = fields.Array("movableObjects", Need::Required);
    const json* obstacles = fields.Array("obstacles", Need::Optional);
    fields.Bool("hasVIPCar", level.hasVIPCar, Need::Optional);
    fields.Bool("hasEscortCar", level.hasEscortCar, Need::Optional);
    if (fields.Int("EscortCarMoveNum", level.EscortCarMoveNum, Need::Optional) && level.EscortCarMoveNum < 0)
        fields.Error("field 'EscortCarMoveNum' must not be negative");
    if (fields.Int("maxMoveNum", level.maxMoveNum, Need::Optional) && level.maxMoveNum < 1)
        fields.Error("field 'maxMoveNum' must be at least 1 (99999 means no limit)");
    fields.RejectUnknown();

    std::vector<Placed> placed;
    if (cars) {
        if (cars->empty()) fields.Error("has no cars");
        for (size_t i = 0; i < cars->size(); ++i) {
            MovableObjectData data;
            Placed object;
            if (ParsePlacement((*cars)[i], where, "car", static_cast<int>(i), database.movableObjects, names.cars, data,
                               object, errors)) {
                level.movableObjects.push_back(data);
                placed.push_back(object);
            }
        }
    }
    if (obstacles) {
        for (size_t i = 0; i < obstacles->size(); ++i) {
            ObstacleData data;
            Placed object;
            if (ParsePlacement((*obstacles)[i], where, "obstacle", static_cast<int>(i), database.obstacles,
                               names.obstacles, data, object, errors)) {
                level.obstacles.push_back(data);
                placed.push_back(object);
            }
        }
    }
    if (sized && IsLotSide(level.size)) CheckFootprints(placed, level.size, errors);

    bool hasVIP = false, hasAmbulance = false;
    for (const MovableObjectData& car : level.movableObjects) {
        hasVIP = hasVIP || car.isVIPCar();
        hasAmbulance = hasAmbulance || car.isAmburlanceCar();
    }
    if (level.hasVIPCar != hasVIP)
        fields.Error(level.hasVIPCar ? "hasVIPCar is true but no car is the VIP car (shopIndex 3)"
                                     : "has a VIP car (shopIndex 3) but hasVIPCar is false");
    if (level.hasEscortCar != hasAmbulance)
        fields.Error(level.hasEscortCar ? "hasEscortCar is true but no car is the ambulance (shopIndex 4)"
                                        : "has an ambulance (shopIndex 4) but hasEscortCar is false");
    if (level.hasEscortCar && level.EscortCarMoveNum < 1)
        fields.Error("EscortCarMoveNum must be at least 1 when hasEscortCar is true");
    return level;
}

void ParseLevelList(const LevelSource& source, const std::string& list, int minCount, const LevelDatabase& database,
                    const KindNames& names, std::vector<Level>& levels, Errors& errors) {
    const json document = ParseJsonDocument(source.name, source.text, errors);
    if (document.is_discarded()) return;
    JsonFields fields(document, source.name, errors);
    const json* entries = fields.Array("levels", Need::Required);
    fields.RejectUnknown();
    if (!entries) return;
    if (static_cast<int>(entries->size()) < minCount)
        fields.Error(std::to_string(entries->size()) + " " + list + " levels, at least " + std::to_string(minCount) +
                     " are needed");
    levels.reserve(entries->size());
    for (size_t i = 0; i < entries->size(); ++i)
        levels.push_back(
            ParseLevel((*entries)[i], source.name + ": " + list + " level " + std::to_string(i), database, names, errors));
}

LevelLoadResult Finish(LevelDatabase database, Errors errors) {
    LevelLoadResult result;
    LimitProblems(errors);
    for (const std::string& error : errors) eng::Log::Error(error);
    if (errors.empty()) result.database = std::move(database);
    result.errors = std::move(errors);
    return result;
}

} // namespace

LevelLoadResult LevelLoader::Parse(const LevelSources& sources) {
    // The kinds are complete before any level points at them, and moving the catalogue keeps them in place.
    LevelDatabase database;
    Errors errors;
    KindNames names;
    ParseKinds(sources.kinds, database, names, errors);
    ParseLevelList(sources.main, "main", kMinMainLevels, database, names, database.levels, errors);
    ParseLevelList(sources.normal, "normal", kMinChallengeLevels, database, names, database.normalLevels, errors);
    ParseLevelList(sources.hard, "hard", kMinChallengeLevels, database, names, database.hardLevels, errors);
    return Finish(std::move(database), std::move(errors));
}

LevelLoadResult LevelLoader::Load(const std::filesystem::path& assetsDir) {
    LevelSources sources;
    Errors errors;
    auto read = [&](const char* file, LevelSource& source) {
        const std::string relative = std::string("levels/") + file;
        const std::optional<std::filesystem::path> path = eng::DataPaths::ResolveInside(assetsDir, relative);
        source.name = path ? path->string() : relative;
        std::optional<std::string> text = path ? eng::ReadWholeFile(*path) : std::nullopt;
        if (text)
            source.text = std::move(*text);
        else
            errors.push_back(source.name + ": cannot be read");
    };
    read("kinds.json", sources.kinds);
    read("main.json", sources.main);
    read("normal.json", sources.normal);
    read("hard.json", sources.hard);
    if (!errors.empty()) return Finish(LevelDatabase{}, std::move(errors));
    return Parse(sources);
}
