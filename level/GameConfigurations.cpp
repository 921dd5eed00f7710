/*
 * Reads the speed values and the collision stages from JSON into one record. Load fetches the text
 * and Parse checks it field by field, carrying on after a bad field so that later problems are
 * reported as well. Finish closes both paths: it shortens and logs the problems, and passes the
 * record on only if there were none.
 */
#include "level/GameConfigurations.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "level/JsonFields.h"

namespace {

using Need = JsonFields::Need;

GameConfigurationsLoadResult Finish(GameConfigurations configurations, std::vector<std::string> errors) {
    GameConfigurationsLoadResult result;
    // Shortened before logging, so the log and the returned list agree. A list with problems never
    // becomes empty this way, so the test below still holds.
    LimitProblems(errors);
    for (const std::string& error : errors) eng::Log::Error(error);
    if (errors.empty()) result.configurations = std::move(configurations);
    result.errors = std::move(errors);
    return result;
}

} // namespace

GameConfigurationsLoadResult GameConfigurationsLoader::Parse(const std::string& name, const std::string& text) {
    GameConfigurations configurations;
    std::vector<std::string> errors;
    const std::optional<eng::JsonTree> document = ParseJsonDocument(name, text, errors);
    if (!document) return Finish(std::move(configurations), std::move(errors));

    JsonFields fields(document->Root(), name, errors);
    fields.Float("maxSpeed", configurations.maxSpeed, Need::Required);
    fields.Float("acceleration", configurations.acceleration, Need::Required);
    const std::optional<eng::JsonValue> stages = fields.Array("collisionData", Need::Required);
    fields.RejectUnknown();
    // No early return is needed for a missing array: its error is already recorded and makes
    // Finish withhold the record.
    if (stages) {
        for (size_t i = 0; i < stages->Size(); ++i) {
            ::CollisionData stage;
            JsonFields stageFields((*stages)[i], name + ": collision stage " + std::to_string(i), errors);
            int ease = 0;
            if (stageFields.Int("easeFunction", ease, Need::Required)) {
                // The range is checked before the cast, so the enum never receives an id outside 0
                // to kEaseCount - 1.
                if (ease >= 0 && ease < eng::kEaseCount)
                    stage.easeFunction = static_cast<eng::Ease>(ease);
                else
                    stageFields.Error("easeFunction " + std::to_string(ease) + " is not an easing curve (0 to " +
                                      std::to_string(eng::kEaseCount - 1) + ")");
            }
            // The check runs on the converted float, so a tiny positive number that rounds to 0 is
            // refused too. A failed read skips it, which avoids a second message for the same
            // field.
            if (stageFields.Float("duration", stage.duration, Need::Required) && !(stage.duration > 0))
                stageFields.Error("field 'duration' must be above 0");
            stageFields.Float("offset", stage.offset, Need::Required);
            stageFields.RejectUnknown();
            configurations.collisionData.push_back(stage);
        }
    }
    return Finish(std::move(configurations), std::move(errors));
}

GameConfigurationsLoadResult GameConfigurationsLoader::Load(const std::filesystem::path& assetsDir) {
    const std::optional<std::filesystem::path> path = eng::DataPaths::ResolveInside(assetsDir, "game_config.json");
    const std::string name = path ? path->string() : "game_config.json";
    std::optional<std::string> text = path ? eng::ReadWholeFile(*path) : std::nullopt;
    if (!text) return Finish(GameConfigurations{}, {name + ": cannot be read"});
    return Parse(name, *text);
}
