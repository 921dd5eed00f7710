#pragma once
// A fresh world with one City environment made from its prefab, and level records of any size.
#include <gtest/gtest.h>

#include "content/environments/EnvironmentContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/EnvironmentController.h"
#include "level/Level.h"
#include "simulation/UITouchHandler.h"

inline Level LotOf(int width, int height) {
    Level level;
    level.size = {width, height};
    return level;
}

class WorldTest : public ::testing::Test {
protected:
    // An exact binary fraction: waits and durations end on whole frames.
    static constexpr float kDt = 1.0f / 64;

    void SetUp() override {
        // The start panel switches swipe input on; every case starts with it off, as the game does.
        UITouchHandler::ResetStatics();
        eng::Resources::AddContent(&RegisterEnvironmentContent);
        env = MakeEnvironment();
    }

    static EnvironmentController* MakeEnvironment() {
        eng::GameObject* o = eng::Resources::Instantiate(kCityEnvironmentPath);
        return o ? o->GetComponent<EnvironmentController>() : nullptr;
    }

    float Blend() const { return env->parkingPatternMaterial->GetFloat(EnvironmentController::BLEND_ID); }
    eng::Vec4 Tiling() const { return env->parkingPatternMaterial->GetVector(EnvironmentController::TILING_ID); }

    eng::World world;
    EnvironmentController* env = nullptr;
};

inline void ExpectNear(const eng::Vec3& actual, const eng::Vec3& expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
