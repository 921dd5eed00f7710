/*
 * Runs the level spawner's timed sequences in a simulated world and checks when each object
 * appears or leaves, which sounds are heard, and what the list and the pools hold afterwards.
 * Every test first calls UseLevel with a number of cars and obstacles, then runs a sequence or
 * steps time until a count is reached. Times are compared within Slack, which widens with the
 * number of waits that came before.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/resources/ObjectPool.h"
#include "engine/routine/Routine.h"

namespace {

// Each wait of a sequence may end up to one frame late.
float Slack(int waits) { return 0.0011f * static_cast<float>(waits + 1); }

TEST_F(FlowTest, BounceInSpacesObjectsAndRaisesThePitchOfTheSoundsHeard) {
    struct Case {
        int cars, obstacles;
        float interval;
        std::vector<int> heard; // the others come less than 0.07 s after the last one heard
        float length;
    };
    // With three obstacles 0.05 s apart the sounds fall at 0, 0.05 and 0.10 s, so the middle one
    // comes too soon and only 0 and 2 are heard. At 0.016 s the fourth car after a sound is 0.064
    // s late and the fifth 0.08 s, hence every fifth car.
    const Case cases[] = {
        {0, 3, 0.05f, {0, 2}, 3 * 0.05f},
        {12, 0, 0.016f, {0, 5, 10}, 12 * 0.016f + 12 * 0.016f + 0.5f},
        {0, 0, 0.05f, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cars << " cars, " << c.obstacles << " obstacles");
        world->Advance(0.1f, kDt); // past the last sound of the case before
        UseLevel(c.cars, c.obstacles);
        backend().Clear();
        std::vector<float> shownAt;
        const bool cars = c.cars > 0;
        const int n = cars ? c.cars : c.obstacles;
        // The car and obstacle sequences share one check: RunSequence returns the total length and
        // fills shownAt with the moment each object of the given list appeared.
        const float length =
            cars ? RunSequence(LevelObjectsSpawner::SpawnBounceCars(), LevelObjectsSpawner::movables, shownAt)
                 : RunSequence(LevelObjectsSpawner::SpawnBounceObstacles(), LevelObjectsSpawner::obstacles, shownAt);
        EXPECT_NEAR(length, c.length, Slack(2 * n + 1));
        ASSERT_EQ(static_cast<int>(shownAt.size()), n);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(shownAt[static_cast<size_t>(i)], c.interval * i, Slack(i)) << i;

        std::vector<float> pitches = PitchesOf(GameAudioController::kBounceSpawnAudioClip);
        ASSERT_EQ(pitches.size(), c.heard.size());
        // Pitch follows the object's index and not the count of sounds heard: obstacle 2 of 3
        // plays at 0.75 + 0.5 * 2 / 3, about 1.083.
        for (size_t k = 0; k < pitches.size(); ++k)
            EXPECT_NEAR(pitches[k], 0.75f + 0.5f * static_cast<float>(c.heard[k]) / static_cast<float>(n), 1e-5f);
        LevelPoolHandler::ReturnEverythingToPool();
    }
}

TEST_F(FlowTest, HidingNoCarsWaitsHalfASecond) {
    UseLevel(0, 0);
    std::vector<float> unused;
    EXPECT_NEAR(RunSequence(LevelObjectsSpawner::HideBounceCars(), LevelObjectsSpawner::movables, unused), 0.5f,
                Slack(1));
}

TEST_F(FlowTest, TheVIPClearUpShrinksTheCarsAwayOneByOneAndThenWins) {
    UseLevel(4, 0);
    LevelObjectsSpawner::SpawnCars(true);
    const float begin = eng::Time::time;
    LevelObjectsSpawner::HideByVIPCar();
    // Each car leaves the list when its shrink-out (0.35 s + 0.15 s) ends; they start 0.2 s apart.
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        // Checked before each wait, so a win raised while a car is still in the list fails here.
        // With four cars the last one leaves at 0.2 * 3 + 0.5 = 1.1 s.
        EXPECT_FALSE(GameController::WinStage);
        TimeWhen([left] { return LevelObjectsSpawner::MovablesCount() == left; });
        EXPECT_NEAR(eng::Time::time - begin, 0.2f * static_cast<float>(3 - left) + 0.5f, Slack(4));
    }
    EXPECT_TRUE(GameController::WinStage) << "the last car out starts the win";
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(&database.movableObjects[0])->ActiveCount(), 0);
}

TEST_F(FlowTest, DisablingTheCarsKeepsThemCounted) {
    UseLevel(3, 0);
    LevelObjectsSpawner::SpawnCars(true);
    LevelObjectsSpawner::DisableMovables();
    EXPECT_EQ(LevelObjectsSpawner::MovablesCount(), 3);
    EXPECT_EQ(LevelPoolHandler::GetMovablePool(&database.movableObjects[0])->ActiveCount(), 0)
        << "disabled cars are back in their pool";
}

} // namespace
