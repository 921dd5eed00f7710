/*
 * Turns the four JSON documents of the catalogue into one LevelDatabase, or into a list of
 * problems. Load reads the files and hands their texts to Parse, which takes the kinds first and
 * then the three level lists. One error list is passed down through the steps, and most of them
 * carry on after a problem, so a single run reports as much as it can. Placements name their kind;
 * the name tables filled with the kinds turn that name into a pointer into the same database.
 * Finish then decides whether the database is handed out or dropped.
 */
#include "level/LevelLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "level/GridPlacement.h"
#include "level/JsonFields.h"

namespace {

using eng::JsonValue;
using Need = JsonFields::Need;
using Errors = std::vector<std::string>;
using NameIndex = std::map<std::string, int>;

// Lots and footprints both lie between one cell and the largest lot.
bool IsLotSide(eng::Vec2Int size) {
    return size.x >= 1 && size.y >= 1 && size.x <= FieldElement::kMaxSide && size.y <= FieldElement::kMaxSide;
}

// The limit in the text comes from the same constant that IsLotSide tests, so the message cannot
// drift from the check. Kinds and levels share it.
std::string SideRule(const char* field) {
    const std::string most = std::to_string(FieldElement::kMaxSide);
    return std::string("field '") + field + "' must be from [1, 1] to [" + most + ", " + most + "]";
}

std::string CellText(eng::Vec2Int cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// Returns whether the kind has a usable name and shop index.
template <class Kind>
bool ParseKind(JsonValue value, const std::string& where, Kind& kind, Errors& errors) {
    JsonFields fields(value, where, errors);
    bool named = fields.String("name", kind.name, Need::Required);
    // An empty name counts as no name: named goes back to false, so the caller does not enter it
    // in the name table.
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
    // The range is tested only after a successful read, so a size that could not be read does not
    // get a second message about its range.
    if (fields.Vec2Int("size", element.size, Need::Required) && !IsLotSide(element.size))
        fields.Error(SideRule("size"));
    fields.Float("horizontalOffset", element.horizontalOffset, Need::Optional);
    fields.Float("verticalOffset", element.verticalOffset, Need::Optional);
    fields.String("texture", element.texture, Need::Optional);
    // RejectUnknown is given no list of names, so it comes after the reads of the known fields. A
    // new field has to be read above this call.
    fields.RejectUnknown();
    // A bad size does not count here. The kind can still be looked up by name, so levels that use
    // it are not also told that the kind is unknown.
    return named && indexed;
}

// Position i in the JSON list is position i in kinds, even for an entry with errors, whose slot
// simply stays. byName stores these positions, so entries must not be skipped or reordered. A list
// that could not be read leaves kinds and byName as they were.
template <class Kind>
void ParseKindList(const std::optional<JsonValue>& list, const std::string& file, const std::string& label, std::vector<Kind>& kinds,
                   NameIndex& byName, Errors& errors) {
    if (!list) return;
    // Sized once to the final length and filled in place. Placements later keep pointers to these
    // elements, so the vector must not grow after this.
    kinds.resize(list->Size());
    std::map<int, int> byShopIndex;
    for (size_t i = 0; i < list->Size(); ++i) {
        const std::string where = file + ": " + label + " " + std::to_string(i);
        // Without a usable name and shop index there is nothing to compare, so the entry takes
        // part in neither duplicate check.
        if (!ParseKind((*list)[i], where, kinds[i], errors)) continue;
        // A size of [0, 3], for example, becomes 1 x 1. Placements of the kind can then still be
        // checked, while the error already in the list keeps the catalogue from being returned.
        if (!IsLotSide(kinds[i].fieldElement.size)) kinds[i].fieldElement.size = {1, 1}; // reported; keeps checks cheap
        const Kind& kind = kinds[i];
        const std::string named = where + " (" + kind.name + ")";
        // emplace leaves an existing entry alone, so the first kind keeps the name. If kinds 2 and
        // 5 share a name, it still leads to 2, and the message for 5 points back to 2.
        if (auto [it, added] = byName.emplace(kind.name, static_cast<int>(i)); !added)
            errors.push_back(named + ": the name is already used by " + label + " " + std::to_string(it->second));
        // Each kind takes its own model from the skins by shop index, so two kinds cannot share one.
        if (auto [it, added] = byShopIndex.emplace(kind.shopIndex, static_cast<int>(i)); !added)
            errors.push_back(named + ": shopIndex " + std::to_string(kind.shopIndex) + " is already used by " +
                             label + " " + std::to_string(it->second));
    }
}

// Maps each kind name to its position in the matching database list. The two tables are separate,
// so a car kind and an obstacle kind may have the same name.
struct KindNames {
    NameIndex cars;
    NameIndex obstacles;
};

void ParseKinds(const LevelSource& source, LevelDatabase& database, KindNames& names, Errors& errors) {
    const std::optional<eng::JsonTree> document = ParseJsonDocument(source.name, source.text, errors);
    // The name tables stay empty in this case, so placements in the level documents that name a
    // kind are reported as unknown as well.
    if (!document) return;
    JsonFields fields(document->Root(), source.name, errors);
    const std::optional<JsonValue> cars = fields.Array("movableObjects", Need::Required);
    const std::optional<JsonValue> obstacles = fields.Array("obstacles", Need::Required);
    fields.RejectUnknown();
    ParseKindList(cars, source.name, "car kind", database.movableObjects, names.cars, errors);
    ParseKindList(obstacles, source.name, "obstacle kind", database.obstacles, names.obstacles, errors);
}

// One placed object of a level while its footprint is checked. Its names are made only for a
// message: a sound catalogue of thousands of objects needs none of them.
struct Placed {
    const std::string* levelWhere = nullptr; // "<file>: <list> level i"
    const char* objectName = "";             // "car" or "obstacle"
    // Position in the JSON list. It can differ from the position in the level's own list, which
    // leaves out placements that failed.
    int index = 0;
    // A view does not own its text, so the JSON document must outlive this record. ParseLevelList
    // holds the document while its levels are checked.
    std::string_view kind; // as written, when it is a string
    eng::Vec2Int position;
    int quarterTurn = 0;
    // Points into the kind in the database, and stays null unless ParsePlacement succeeds.
    const FieldElement* footprint = nullptr;

    // "car j (Kind)"
    std::string Label() const {
        std::string label = std::string(objectName) + " " + std::to_string(index);
        // A default string_view has a null data pointer, which marks that no kind string was read.
        // The label is then just "car 3" instead of "car 3 (Kind)".
        if (!kind.data()) return label;
        return label + " (" + std::string(kind) + ")";
    }
    // "<file>: <list> level i, car j (Kind)"
    std::string Where() const { return *levelWhere + ", " + Label(); }
};

// Reads one placement; returns false (with the errors reported) when it cannot be placed.
template <class Data, class Kind>
bool ParsePlacement(JsonValue value, const std::string& levelWhere, const char* objectName, int index,
                    const std::vector<Kind>& kinds, const NameIndex& byName, Data& data, Placed& placed,
                    Errors& errors) {
    placed.levelWhere = &levelWhere;
    placed.objectName = objectName;
    placed.index = index;
    // Looks at the kind ahead of the checked read below, so that messages about the other fields
    // can show it too. A missing or mistyped kind is left for that read to report.
    if (const std::optional<JsonValue> kind = value.Find("kind"); kind && kind->IsString()) placed.kind = kind->String();
    // The prefix is passed as a function and placed is captured by reference, so the text is built
    // from what placed holds when a message needs it.
    JsonFields fields(value, [&placed] { return placed.Where(); }, errors);
    bool ok = true;
    std::string kindName;
    if (fields.String("kind", kindName, Need::Required)) {
        auto found = byName.find(kindName);
        if (found == byName.end()) {
            fields.Error("unknown " + std::string(objectName) + " kind '" + kindName + "'");
            ok = false;
        } else {
            // The address of the kind inside the database, not a copy.
            data.element = &kinds[static_cast<size_t>(found->second)];
        }
    } else {
        ok = false;
    }
    // The read stands before "&& ok" on purpose: the other way round, an unknown kind would skip
    // it and hide a problem with the position.
    ok = fields.Vec2Int("position", data.position, Need::Required) && ok;
    if (fields.Int("angle", data.angle, Need::Required)) {
        // Tests whether there is a turn, not its number, so a turn of zero passes. data.angle
        // keeps the angle as written.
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
    // data.element is set only when the kind was found, so it must not be followed before ok is
    // known.
    if (ok) {
        placed.position = data.position;
        placed.footprint = &data.element->fieldElement;
    }
    return ok;
}

// Every footprint must lie inside the lot and cover cells no other object covers.
void CheckFootprints(const std::vector<Placed>& objects, eng::Vec2Int size, Errors& errors) {
    // The lot is at most kMaxSide a side (checked before), so its cells are a small table.
    std::vector<const Placed*> owners(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), nullptr);
    auto outside = [&](eng::Vec2Int cell) { return cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y; };
    for (const Placed& object : objects) {
        // The anchor is the first cell of every footprint; testing it alone first keeps far-off
        // anchors from overflowing the cell arithmetic.
        std::vector<eng::Vec2Int> cells{object.position};
        // For an anchor outside the lot, cells keeps just the anchor, and the search below reports
        // that cell.
        if (!outside(object.position)) cells = object.footprint->GetGridCells(object.position, object.quarterTurn);
        auto out = std::find_if(cells.begin(), cells.end(), outside);
        // Leaves before any cell is claimed, so an object that sticks out gets one message and
        // causes no overlap messages for others. It also means that the indexes computed below
        // stay within the table.
        if (out != cells.end()) {
            errors.push_back(object.Where() + ": covers cell " + CellText(*out) + ", outside the " +
                             std::to_string(size.x) + " x " + std::to_string(size.y) + " lot");
            continue;
        }
        for (eng::Vec2Int cell : cells) {
            // Cells are stored row by row: on a lot of 4 x 3, cell (1, 2) is slot 2 * 4 + 1 = 9.
            // owner is a reference to the slot, so assigning to it below claims the cell.
            const Placed*& owner = owners[static_cast<size_t>(cell.y) * static_cast<size_t>(size.x) + static_cast<size_t>(cell.x)];
            if (owner) {
                errors.push_back(object.Where() + ": overlaps " + owner->Label() + " at cell " + CellText(cell));
                // One overlap for each object is enough. The cells it claimed before the clash
                // stay its own, so a later object can be reported against it.
                break;
            }
            owner = &object;
        }
    }
}

// Gives back a level even when problems were found. The error list, not the return value, tells
// whether it may be used.
Level ParseLevel(JsonValue value, const std::string& where, const LevelDatabase& database, const KindNames& names,
                 Errors& errors) {
    Level level;
    JsonFields fields(value, where, errors);
    const bool sized = fields.Vec2Int("size", level.size, Need::Required);
    if (sized && !IsLotSide(level.size)) fields.Error(SideRule("size"));
    const std::optional<JsonValue> cars = fields.Array("movableObjects", Need::Required);
    const std::optional<JsonValue> obstacles = fields.Array("obstacles", Need::Optional);
    fields.Bool("hasVIPCar", level.hasVIPCar, Need::Optional);
    fields.Bool("hasEscortCar", level.hasEscortCar, Need::Optional);
    if (fields.Int("EscortCarMoveNum", level.EscortCarMoveNum, Need::Optional) && level.EscortCarMoveNum < 0)
        fields.Error("field 'EscortCarMoveNum' must not be negative");
    if (fields.Int("maxMoveNum", level.maxMoveNum, Need::Optional) && level.maxMoveNum < 1)
        fields.Error("field 'maxMoveNum' must be at least 1 (99999 means no limit)");
    fields.RejectUnknown();

    // Cars and obstacles go into one list, so a car on top of an obstacle is found just like a car
    // on top of a car.
    std::vector<Placed> placed;
    if (cars) {
        // A missing list is reported by the read above; this is for a list that is there but
        // empty. An empty obstacle list is accepted.
        if (cars->Empty()) fields.Error("has no cars");
        for (size_t i = 0; i < cars->Size(); ++i) {
            MovableObjectData data;
            Placed object;
            if (ParsePlacement((*cars)[i], where, "car", static_cast<int>(i), database.movableObjects, names.cars, data,
                               object, errors)) {
                level.movableObjects.push_back(data);
                // object refers to where and to the kinds, not into level.movableObjects, so it
                // stays valid while that list grows.
                placed.push_back(object);
            }
        }
    }
    if (obstacles) {
        for (size_t i = 0; i < obstacles->Size(); ++i) {
            ObstacleData data;
            Placed object;
            if (ParsePlacement((*obstacles)[i], where, "obstacle", static_cast<int>(i), database.obstacles,
                               names.obstacles, data, object, errors)) {
                level.obstacles.push_back(data);
                placed.push_back(object);
            }
        }
    }
    // A size that is missing or out of range was reported above, and the cell table cannot be
    // built from it.
    if (sized && IsLotSide(level.size)) CheckFootprints(placed, level.size, errors);

    bool hasVIP = false, hasAmbulance = false;
    // Looks at the cars that were placed; one rejected above does not count.
    for (const MovableObjectData& car : level.movableObjects) {
        hasVIP = hasVIP || car.isVIPCar();
        hasAmbulance = hasAmbulance || car.isAmburlanceCar();
    }
    // The flag and the cars must agree in both directions, so either mismatch is an error with its
    // own message. The ambulance test below works the same way.
    if (level.hasVIPCar != hasVIP)
        fields.Error(level.hasVIPCar ? "hasVIPCar is true but no car is the VIP car (shopIndex 3)"
                                     : "has a VIP car (shopIndex 3) but hasVIPCar is false");
    if (level.hasEscortCar != hasAmbulance)
        fields.Error(level.hasEscortCar ? "hasEscortCar is true but no car is the ambulance (shopIndex 4)"
                                        : "has an ambulance (shopIndex 4) but hasEscortCar is false");
    // Tests the final number, whether it was read or is the default of Level.
    if (level.hasEscortCar && level.EscortCarMoveNum < 1)
        fields.Error("EscortCarMoveNum must be at least 1 when hasEscortCar is true");
    return level;
}

void ParseLevelList(const LevelSource& source, const std::string& list, int minCount, const LevelDatabase& database,
                    const KindNames& names, std::vector<Level>& levels, Errors& errors) {
    const std::optional<eng::JsonTree> document = ParseJsonDocument(source.name, source.text, errors);
    if (!document) return;
    JsonFields fields(document->Root(), source.name, errors);
    const std::optional<JsonValue> entries = fields.Array("levels", Need::Required);
    fields.RejectUnknown();
    // Comes after RejectUnknown, so a misspelt "levels" is reported both as missing and as an
    // unknown field.
    if (!entries) return;
    // Too few levels is reported but does not stop the reading: with 98 main levels the message
    // says that at least 100 are needed, and the 98 are still checked.
    if (static_cast<int>(entries->Size()) < minCount)
        fields.Error(std::to_string(entries->Size()) + " " + list + " levels, at least " + std::to_string(minCount) +
                     " are needed");
    levels.reserve(entries->Size());
    // Adds one level for each entry, faulty or not, so a level's position in the list equals its
    // number in the messages.
    for (size_t i = 0; i < entries->Size(); ++i)
        levels.push_back(
            ParseLevel((*entries)[i], source.name + ": " + list + " level " + std::to_string(i), database, names, errors));
}

LevelLoadResult Finish(LevelDatabase database, Errors errors) {
    LevelLoadResult result;
    // Runs before the logging, so the log and the returned list hold the same entries.
    LimitProblems(errors);
    for (const std::string& error : errors) eng::Log::Error(error);
    // Must come before errors is moved out below, as a moved-from vector no longer tells whether
    // there were problems.
    if (errors.empty()) result.database = std::move(database);
    result.errors = std::move(errors);
    return result;
}

} // namespace

LevelLoadResult LevelLoader::Parse(const LevelSources& sources) {
    // The kinds are complete before any level points at them, and moving the catalogue keeps them in place.
    LevelDatabase database;
    Errors errors;
    // Filled by ParseKinds and then read by the three level lists, which therefore share one set
    // of kinds.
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
        // Without a resolved path the relative one, such as "levels/main.json", names the document
        // in messages.
        source.name = path ? path->string() : relative;
        std::optional<std::string> text = path ? eng::ReadWholeFile(*path) : std::nullopt;
        if (text)
            source.text = std::move(*text);
        else
            errors.push_back(source.name + ": cannot be read");
    };
    // The four reads run before errors is looked at, so several unreadable files are reported
    // together.
    read("kinds.json", sources.kinds);
    read("main.json", sources.main);
    read("normal.json", sources.normal);
    read("hard.json", sources.hard);
    // Parsing the empty text of an unread file would only add follow-on errors. Going through
    // Finish still logs the problems.
    if (!errors.empty()) return Finish(LevelDatabase{}, std::move(errors));
    return Parse(sources);
}
