// levelgen: generates the level catalogue under assets/levels/, the tutorials of its first levels
// (assets/tutorial.json) and the first-start challenge progress (assets/Challenge/ChallengeData.json),
// and prints the catalogue's difficulty curve.
//   levelgen [--seed N] [--assets DIR] [--check]
// --check writes nothing and exits with 1 when the files differ from what the seed gives.
// The curve: per level its lot, cars, obstacles, the shortest solution's length, partial slides
// in it, the cars free to leave per step on average, the budgets (the ambulance's with the
// fewest moves it can get out in) and the difficulty score.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "tools/levelgen/CatalogueWriter.h"

namespace {

void PrintCurve(const GeneratedCatalogue& catalogue) {
    std::printf("%-6s %5s %7s %5s %5s %6s %6s %6s %7s %7s %7s\n", "list", "level", "lot", "cars", "obst", "moves",
                "slides", "free", "limit", "escort", "score");
    for (CatalogueList list : {CatalogueList::Main, CatalogueList::Normal, CatalogueList::Hard}) {
        const std::vector<GeneratedLevel>& levels = catalogue.List(list);
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& level = levels[i].level;
            const SolveResult& solution = levels[i].solution;
            int slides = 0, free = 0;
            for (const SolverStep& step : solution.steps) {
                slides += !step.leaves;
                free += step.leavers;
            }
            const std::string lot = std::to_string(level.size.x) + "x" + std::to_string(level.size.y);
            const std::string limit = level.maxMoveNum == kUnlimitedMoves ? "-" : std::to_string(level.maxMoveNum);
            const std::string escort = level.hasEscortCar ? std::to_string(level.EscortCarMoveNum) + "/" +
                                                                std::to_string(levels[i].ambulanceFastest)
                                                          : "-";
            std::printf("%-6s %5zu %7s %5zu %5zu %6d %6d %6.1f %7s %7s %7.1f\n", ListName(list), i, lot.c_str(),
                        level.movableObjects.size(), level.obstacles.size(), solution.Length(), slides,
                        static_cast<double>(free) / std::max(1, solution.Length()), limit.c_str(), escort.c_str(),
                        solution.difficulty);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the level catalogue from a seed and proves every level solvable"};
    uint32_t seed = CatalogueGenerator::kShippedSeed;
    std::string assets = "assets";
    bool check = false;
    app.add_option("--seed", seed, "catalogue seed (the shipped files use the default)");
    app.add_option("--assets", assets, "assets folder the files go to");
    app.add_flag("--check", check, "compare with the files instead of writing them");
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetEcho(true);
    const CatalogueGenerator generator(seed);
    const GeneratedCatalogue catalogue = generator.GenerateAll();
    if (!catalogue.errors.empty()) return 2;
    PrintCurve(catalogue);
    const CatalogueFiles files = CatalogueText(catalogue, generator.Kinds());
    if (!check) return WriteCatalogue(assets, files) ? 0 : 2;

    int differing = 0;
    for (const auto& [path, text] : FileList(files)) {
        const std::optional<std::string> shipped = eng::ReadWholeFile(std::filesystem::path(assets) / path);
        if (shipped && *shipped == *text) continue;
        std::printf("%s differs from seed %u\n", path.generic_string().c_str(), seed);
        ++differing;
    }
    return differing == 0 ? 0 : 1;
}
