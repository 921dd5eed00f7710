/*
 * Turns the JSON text of the tutorial list into records tied to levels, and finds the tutorial of
 * a given level. Load reads the file and hands the text to Parse, which resolves the level of each
 * entry and has ReadStep check the steps against that level's cars. Problems collect in one shared
 * list that the field readers append to, so a single pass can report several. Loading ends in
 * Finish, which logs the list and hands the database over only when it is empty.
 */
#include "guidance/TutorialDatabase.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "level/JsonFields.h"
#include "level/LevelDatabase.h"

namespace {

using Need = JsonFields::Need;

TutorialDatabaseLoadResult Finish(TutorialDatabase database, std::vector<std::string> errors) {
    TutorialDatabaseLoadResult result;
    for (const std::string& error : errors) eng::Log::Error(error);
    // Tested before errors is moved from on the next line; the other order would make a broken
    // file look clean of problems.
    if (errors.empty()) result.database = std::move(database);
    result.errors = std::move(errors);
    return result;
}

// One step; the car index is checked against the level when it is known.
TutorialInfo::TutorialStep ReadStep(eng::JsonValue value, const std::string& where, const Level* level,
                                    std::vector<std::string>& errors) {
    TutorialInfo::TutorialStep step;
    JsonFields fields(value, where, errors);
    // A null level has already been reported by Parse, so the index goes unchecked here without a
    // bad file getting through. With a level of 3 cars, 0 to 2 pass and 3 is an error.
    if (fields.Int("carId", step.carId, Need::Required) && level) {
        const int cars = static_cast<int>(level->movableObjects.size());
        if (step.carId < 0 || step.carId >= cars)
            fields.Error("carId " + std::to_string(step.carId) + " is not a car of the level (0 to " +
                         std::to_string(cars - 1) + ")");
    }
    int direction = 0;
    if (fields.Int("direction", direction, Need::Required)) {
        if (direction >= 0 && direction < TutorialInfo::kSwipeDirectionCount)
            step.direction = static_cast<TutorialInfo::SwipeDirection>(direction);
        else
            fields.Error("direction " + std::to_string(direction) + " is not a swipe direction (0 to 3)");
    }
    // Comes after the reads, because a field counts as known only once it has been asked for.
    fields.RejectUnknown();
    return step;
}

} // namespace

const TutorialInfo* TutorialDatabase::GetTutorial(const ::Level* level) const {
    if (!level) return nullptr;
    // Levels are matched by address, not by content. Parse accepts two tutorials for one level,
    // and the earlier one in the file then wins.
    for (const TutorialInfo& tutorial : tutorials)
        if (tutorial.Level() == level) return &tutorial;
    return nullptr;
}

TutorialDatabaseLoadResult TutorialDatabaseLoader::Parse(const std::string& name, const std::string& text,
                                                         const LevelDatabase& levels) {
    TutorialDatabase database;
    std::vector<std::string> errors;
    const std::optional<eng::JsonTree> document = ParseJsonDocument(name, text, errors);
    if (!document) return Finish(std::move(database), std::move(errors));

    JsonFields fields(document->Root(), name, errors);
    const std::optional<eng::JsonValue> list = fields.Array("tutorials", Need::Required);
    fields.RejectUnknown();
    if (!list) return Finish(std::move(database), std::move(errors));
    for (size_t i = 0; i < list->Size(); ++i) {
        const std::string where = name + ": tutorial " + std::to_string(i);
        JsonFields entry((*list)[i], where, errors);
        TutorialInfo tutorial;
        int index = -1;
        if (entry.Int("level", index, Need::Required)) {
            tutorial.level = levels.GetLevel(index);
            if (!tutorial.level)
                entry.Error("level " + std::to_string(index) + " is not a main level (0 to " +
                            std::to_string(levels.LevelsCount() - 1) + ")");
        }
        const std::optional<eng::JsonValue> steps = entry.Array("steps", Need::Required);
        entry.RejectUnknown();
        // The missing or mistyped array is already in errors, so skipping the entry cannot hide
        // it.
        if (!steps) continue;
        if (steps->Empty()) entry.Error("a tutorial needs at least one step");
        for (size_t k = 0; k < steps->Size(); ++k)
            tutorial.steps.push_back(ReadStep((*steps)[k], where + ", step " + std::to_string(k), tutorial.level, errors));
        // Entries with problems are stored too; Finish drops the whole database in that case.
        database.tutorials.push_back(std::move(tutorial));
    }
    return Finish(std::move(database), std::move(errors));
}

TutorialDatabaseLoadResult TutorialDatabaseLoader::Load(const LevelDatabase& levels,
                                                        const std::filesystem::path& assetsDir) {
    const std::optional<std::filesystem::path> path = eng::DataPaths::ResolveInside(assetsDir, kFileName);
    // When the path does not resolve inside the assets directory, the message falls back to the
    // bare file name.
    const std::string name = path ? path->string() : kFileName;
    std::optional<std::string> text = path ? eng::ReadWholeFile(*path) : std::nullopt;
    if (!text) return Finish(TutorialDatabase{}, {name + ": cannot be read"});
    return Parse(name, *text, levels);
}
