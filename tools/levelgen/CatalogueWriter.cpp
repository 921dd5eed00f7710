/*
 * Builds the catalogue's JSON as text in memory and writes it out in a separate step.
 * CatalogueText assembles the six documents from the small formatting helpers and the tutorial and
 * challenge records, FileList pairs each with its relative path, and WriteCatalogue puts them on
 * disk. The helpers carry fixed indentation for their depth in the document, so a change of
 * nesting in one has to be matched in the others.
 */
#include "tools/levelgen/CatalogueWriter.h"

#include <cmath>

#include "engine/io/AtomicFile.h"
#include "tools/levelgen/ChallengeRecords.h"
#include "tools/levelgen/TutorialRecords.h"

namespace {

// Whole values are written without a decimal point, so 3.0 gives "3". Others lose the trailing
// zeros of std::to_string: 2.25 becomes "2.250000" and then "2.25".
std::string Number(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    while (text.back() == '0') text.pop_back();
    return text;
}

std::string Pair(eng::Vec2Int v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

template <class Kind>
std::string KindLine(const Kind& kind) {
    const FieldElement& element = kind.fieldElement;
    return "    {\"name\": \"" + kind.name + "\", \"shopIndex\": " + std::to_string(kind.shopIndex) +
           ", \"size\": " + Pair(element.size) + ", \"horizontalOffset\": " + Number(element.horizontalOffset) +
           ", \"verticalOffset\": " + Number(element.verticalOffset) + "}";
}

template <class Kind>
std::string KindList(const std::vector<Kind>& kinds) {
    std::string text = "[\n";
    // JSON allows no comma after the last element, so the last line ends with a bare newline; the
    // other lists here do the same.
    for (size_t i = 0; i < kinds.size(); ++i) text += KindLine(kinds[i]) + (i + 1 < kinds.size() ? ",\n" : "\n");
    return text + "  ]";
}

// A placement refers to its kind by name alone, so data.element must point at a live kind, and
// that name has to appear in kinds.json for the reference to resolve.
template <class Data>
std::string PlacementList(const std::vector<Data>& placements) {
    std::string text = "[\n";
    for (size_t i = 0; i < placements.size(); ++i) {
        const Data& data = placements[i];
        text += "        {\"kind\": \"" + data.element->name + "\", \"position\": " + Pair(data.position) +
                ", \"angle\": " + std::to_string(data.angle) + "}" + (i + 1 < placements.size() ? ",\n" : "\n");
    }
    return text + "      ]";
}

std::string LevelJson(const Level& level) {
    // Fields are collected first because several are optional; the commas can then be placed by
    // position, whichever fields are present.
    std::vector<std::string> fields;
    fields.push_back("\"size\": " + Pair(level.size));
    if (level.hasVIPCar) fields.push_back("\"hasVIPCar\": true");
    if (level.hasEscortCar) {
        fields.push_back("\"hasEscortCar\": true");
        fields.push_back("\"EscortCarMoveNum\": " + std::to_string(level.EscortCarMoveNum));
    }
    // An unlimited level has no maxMoveNum field at all, so the sentinel value never reaches the
    // file.
    if (level.maxMoveNum != kUnlimitedMoves) fields.push_back("\"maxMoveNum\": " + std::to_string(level.maxMoveNum));
    fields.push_back("\"movableObjects\": " + PlacementList(level.movableObjects));
    if (!level.obstacles.empty()) fields.push_back("\"obstacles\": " + PlacementList(level.obstacles));
    std::string text = "    {\n";
    for (size_t i = 0; i < fields.size(); ++i) text += "      " + fields[i] + (i + 1 < fields.size() ? ",\n" : "\n");
    return text + "    }";
}

} // namespace

std::string KindsJson(const CatalogueKinds& kinds) {
    return "{\n  \"movableObjects\": " + KindList(kinds.cars) + ",\n  \"obstacles\": " + KindList(kinds.obstacles) +
           "\n}\n";
}

std::string LevelListJson(const std::vector<GeneratedLevel>& levels) {
    std::string text = "{\n  \"levels\": [\n";
    for (size_t i = 0; i < levels.size(); ++i)
        text += LevelJson(levels[i].level) + (i + 1 < levels.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

CatalogueFiles CatalogueText(const GeneratedCatalogue& catalogue, const CatalogueKinds& kinds) {
    // The records are sized by the levels actually generated, so slots that failed are not
    // counted.
    const ChallengeRecords challenges = InitialChallengeRecords(static_cast<int>(catalogue.normal.size()),
                                                                static_cast<int>(catalogue.hard.size()));
    // The order must follow the fields of CatalogueFiles: all six are strings, so a swapped pair
    // would still compile and put text in the wrong file.
    return {KindsJson(kinds),
            LevelListJson(catalogue.main),
            LevelListJson(catalogue.normal),
            LevelListJson(catalogue.hard),
            TutorialJson(TutorialRecords(catalogue.main, kTutorialLevels)),
            ChallengeDataJson(challenges)};
}

// The pointers refer to the strings inside files, which must outlive the returned list.
std::vector<std::pair<std::filesystem::path, const std::string*>> FileList(const CatalogueFiles& files) {
    return {{"levels/kinds.json", &files.kinds},       {"levels/main.json", &files.main},
            {"levels/normal.json", &files.normal},     {"levels/hard.json", &files.hard},
            {"tutorial.json", &files.tutorial},        {"Challenge/ChallengeData.json", &files.challengeData}};
}

// Stops at the first failure: files earlier in the list have already been written by then, and
// later ones are not attempted.
bool WriteCatalogue(const std::filesystem::path& assetsDir, const CatalogueFiles& files) {
    for (const auto& [path, text] : FileList(files))
        if (!eng::WriteWholeFile(assetsDir / path, *text)) return false;
    return true;
}
