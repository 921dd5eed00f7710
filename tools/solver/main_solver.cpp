// solver: proves the level catalogue solvable and prints each level's shortest solution.
//   solver [--assets DIR] [--list main|normal|hard] [--level N] [--states N] [--moves]
// Exits with 1 when a level has no solution within its budgets (or the solver gave up), 2 when
// the catalogue does not load.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "tools/solver/Solver.h"

namespace {

// Moves are numbered from 1, while the car number is printed as stored. A result without steps
// prints nothing.
void PrintSteps(const SolveResult& result) {
    for (size_t i = 0; i < result.steps.size(); ++i) {
        const SolverStep& step = result.steps[i];
        // The blank text is eight characters wide like the one it stands in for, which keeps the
        // counts in one column.
        std::printf("    %3zu. car %2d %-8s %2d cells%s   (%d moves, %d could leave)\n", i + 1, step.car,
                    step.direction == CarDirection::Forward ? "forward" : "backward", step.cells,
                    step.leaves ? ", leaves" : "        ", step.branching, step.leavers);
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves the level catalogue: shortest solution, branching and difficulty of every level"};
    std::string assets = "assets";
    std::string list;
    int only = -1;
    int64_t states = SolverOptions{}.stateLimit;
    bool moves = false;
    app.add_option("--assets", assets, "assets folder holding levels/");
    // A misspelt list is refused here; let through, it would match no list, solve nothing and
    // still exit with 0.
    app.add_option("--list", list, "only this list")->check(CLI::IsMember({"main", "normal", "hard"}));
    app.add_option("--level", only, "only this index of each list");
    app.add_option("--states", states, "states kept before giving up");
    app.add_flag("--moves", moves, "print every solution");
    // Returns from main by itself on a bad argument, and also after printing the help.
    CLI11_PARSE(app, argc, argv);

    eng::Log::SetEcho(true);
    const LevelLoadResult loaded = LevelLoader::Load(assets);
    if (!loaded.database) return 2;
    const LevelDatabase& database = *loaded.database;
    // These point into loaded, which therefore has to stay alive until the loop ends.
    const std::pair<const char*, const std::vector<Level>*> lists[] = {
        {"main", &database.levels}, {"normal", &database.normalLevels}, {"hard", &database.hardLevels}};

    SolverOptions options;
    options.stateLimit = states;
    int failures = 0;
    std::printf("%-6s %5s %7s %5s %7s %6s %7s %10s %8s\n", "list", "level", "lot", "cars", "status", "moves", "score",
                "states", "ms");
    for (const auto& [name, levels] : lists) {
        if (!list.empty() && list != name) continue;
        for (size_t i = 0; i < levels->size(); ++i) {
            // Any negative index selects every level; one past the end of a list matches nothing
            // in it.
            if (only >= 0 && static_cast<size_t>(only) != i) continue;
            const Level& level = (*levels)[i];
            // Only SolveLevel is timed, without the printing, on a clock that changes to the
            // system time do not move.
            const auto begin = std::chrono::steady_clock::now();
            const SolveResult result = SolveLevel(level, options);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            const std::string lot = std::to_string(level.size.x) + "x" + std::to_string(level.size.y);
            std::printf("%-6s %5zu %7s %5zu %7s %6d %7.1f %10lld %8.1f\n", name, i, lot.c_str(),
                        level.movableObjects.size(), StatusName(result.status), result.Length(), result.difficulty,
                        static_cast<long long>(result.stored), ms);
            if (moves) PrintSteps(result);
            // Adds 1 for every status but Solved, giving up included, and goes on, so one run
            // shows all the failing levels.
            failures += result.status != SolveStatus::Solved;
        }
    }
    // The count itself would not do as an exit code: POSIX systems keep its low 8 bits, so 256
    // failures would read as 0, and 2 already means a failed load.
    return failures == 0 ? 0 : 1;
}
