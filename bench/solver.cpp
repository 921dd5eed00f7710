// The solver over the shipped catalogue, and beside it a plain bitboard BFS of our own on the
// same levels (those it takes: no bollards, no ambulance budget). Counters, per run of the list:
//   solverStates/s, bfsStates/s    states expanded per second of each
//   statesRatio                    solver's states per second over the BFS's (>= 1: as fast per state)
//   quickestStatesRatio            the same from each level's quickest run of each search, so that
//                                  a preemption of either does not count
//   solveTimeRatio                 BFS time over solver time, on the levels both solved
//   catalogueMs, worstLevelMs      the solver alone over every level of the list; the worst level
//                                  by its quickest run, so that one preemption does not count
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/reference/BitboardBfs.h"
#include "engine/core/World.h"
#include "level/LevelLoader.h"
#include "tools/solver/Solver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int64_t kBfsStateLimit = 50'000;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const LevelDatabase& Catalogue() {
    static const LevelDatabase database = [] {
        eng::World world;
        return std::move(*LevelLoader::Load(CURBSIDE_ASSETS_DIR).database);
    }();
    return database;
}

std::vector<SolverPuzzle> Puzzles(const std::vector<Level>& levels) {
    std::vector<SolverPuzzle> puzzles;
    for (const Level& level : levels) puzzles.push_back(SolverPuzzle::FromLevel(level));
    return puzzles;
}

void SolveList(benchmark::State& state, const std::vector<Level> LevelDatabase::*list) {
    eng::World world;
    const std::vector<SolverPuzzle> puzzles = Puzzles(Catalogue().*list);
    double total = 0;
    std::vector<double> quickest(puzzles.size(), 1e9);
    int64_t states = 0, runs = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < puzzles.size(); ++i) {
            const SolverPuzzle& puzzle = puzzles[i];
            const Clock::time_point begin = Clock::now();
            const SolveResult result = Solve(puzzle);
            const double took = Seconds(begin);
            benchmark::DoNotOptimize(result.steps.data());
            if (result.status != SolveStatus::Solved) state.SkipWithError("a shipped level is not solved");
            total += took;
            quickest[i] = std::min(quickest[i], took);
            states += result.expanded;
        }
        ++runs;
    }
    state.counters["catalogueMs"] = 1e3 * total / static_cast<double>(runs);
    state.counters["worstLevelMs"] = 1e3 * *std::max_element(quickest.begin(), quickest.end());
    state.counters["solverStates/s"] = static_cast<double>(states) / total;
}

void BM_SolveMainLevels(benchmark::State& state) { SolveList(state, &LevelDatabase::levels); }
void BM_SolveNormalChallenges(benchmark::State& state) { SolveList(state, &LevelDatabase::normalLevels); }
void BM_SolveHardChallenges(benchmark::State& state) { SolveList(state, &LevelDatabase::hardLevels); }

BENCHMARK(BM_SolveMainLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveNormalChallenges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveHardChallenges)->Unit(benchmark::kMillisecond);

// Both searches on every level the BFS takes, interleaved level by level.
void BM_SolverBesideBfs(benchmark::State& state) {
    eng::World world;
    std::vector<SolverPuzzle> puzzles;
    for (const auto* list : {&Catalogue().levels, &Catalogue().normalLevels, &Catalogue().hardLevels})
        for (SolverPuzzle& puzzle : Puzzles(*list))
            if (BfsTakes(puzzle)) puzzles.push_back(std::move(puzzle));
    double solverTime = 0, bfsTime = 0, solverBothTime = 0, bfsBothTime = 0;
    int64_t solverStates = 0, bfsStates = 0, bothSolved = 0;
    std::vector<double> solverQuickest(puzzles.size(), 1e9), bfsQuickest(puzzles.size(), 1e9);
    std::vector<int64_t> solverExpanded(puzzles.size()), bfsExpanded(puzzles.size());
    for (auto _ : state) {
        bothSolved = 0;
        for (size_t i = 0; i < puzzles.size(); ++i) {
            const SolverPuzzle& puzzle = puzzles[i];
            Clock::time_point begin = Clock::now();
            const SolveResult solved = Solve(puzzle);
            const double solverTook = Seconds(begin);
            begin = Clock::now();
            const BfsResult bfs = BitboardBfs(puzzle, kBfsStateLimit);
            const double bfsTook = Seconds(begin);
            solverTime += solverTook;
            bfsTime += bfsTook;
            solverStates += solved.expanded;
            bfsStates += bfs.expanded;
            solverQuickest[i] = std::min(solverQuickest[i], solverTook);
            bfsQuickest[i] = std::min(bfsQuickest[i], bfsTook);
            solverExpanded[i] = solved.expanded;
            bfsExpanded[i] = bfs.expanded;
            if (bfs.solved && solved.status == SolveStatus::Solved) {
                if (bfs.length != solved.Length()) state.SkipWithError("the BFS and the solver disagree on a length");
                solverBothTime += solverTook;
                bfsBothTime += bfsTook;
                ++bothSolved;
            }
        }
    }
    const double solverRate = static_cast<double>(solverStates) / solverTime;
    const double bfsRate = static_cast<double>(bfsStates) / bfsTime;
    state.counters["levels"] = static_cast<double>(puzzles.size());
    state.counters["bothSolved"] = static_cast<double>(bothSolved);
    state.counters["solverStates/s"] = solverRate;
    state.counters["bfsStates/s"] = bfsRate;
    state.counters["statesRatio"] = solverRate / bfsRate;
    double solverQuickTime = 0, bfsQuickTime = 0;
    int64_t solverOnce = 0, bfsOnce = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        solverQuickTime += solverQuickest[i];
        bfsQuickTime += bfsQuickest[i];
        solverOnce += solverExpanded[i];
        bfsOnce += bfsExpanded[i];
    }
    state.counters["quickestStatesRatio"] = (static_cast<double>(solverOnce) / solverQuickTime) /
                                            (static_cast<double>(bfsOnce) / bfsQuickTime);
    state.counters["solveTimeRatio"] = bothSolved ? bfsBothTime / solverBothTime : 0;
}
BENCHMARK(BM_SolverBesideBfs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
