/*
 * Checks the parsing of level catalogues and of the game configuration, mostly from JSON built in
 * memory. A valid catalogue is changed in one place, turned into text and parsed; the result then
 * holds either a database or a list of errors, whose texts are compared word for word. The wording
 * of a message is therefore part of what is tested, and changing it in the loader means changing
 * it here. Further tests cover default values, lookups past the ends of the lists, malformed JSON,
 * absent files and the cap on the number of reported errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/GameConfigurations.h"
#include "level/LevelLoader.h"

using nlohmann::json;

namespace {

// The JSON library turns a braced list into an object when each entry is a pair that starts with a
// string, and into an array otherwise. So the outer braces give an object, and {x, y} gives an
// array of two numbers.
json Placement(const char* kind, int x, int y, int angle) {
    return {{"kind", kind}, {"position", {x, y}}, {"angle", angle}};
}

// The smallest catalogue that loads: four car kinds, two obstacle kinds, and each list at its
// minimum length of one-car 4 x 5 levels.
struct Catalogue {
    // Shop index 2 is left out on purpose of the data: list positions run 0 to 3 while shop
    // indexes are 0, 1, 3 and 4, so a mix-up of the two shows. Car1x2 and Ambulance share a
    // footprint, as do Car1x3 and VIPCar, so only the shop index tells them apart.
    json kinds = {
        {"movableObjects",
         {{{"name", "Car1x2"}, {"shopIndex", 0}, {"size", {1, 2}}},
          {{"name", "Car1x3"}, {"shopIndex", 1}, {"size", {1, 3}}},
          {{"name", "VIPCar"}, {"shopIndex", 3}, {"size", {1, 3}}},
          {{"name", "Ambulance"}, {"shopIndex", 4}, {"size", {1, 2}}}}},
        {"obstacles",
         {{{"name", "Cone"}, {"shopIndex", 0}, {"size", {1, 1}}},
          {{"name", "Barrier"}, {"shopIndex", 1}, {"size", {2, 1}}}}}};
    // Exactly at the minimum, so that one level fewer is already an error.
    json main = List(LevelLoader::kMinMainLevels);
    json normal = List(LevelLoader::kMinChallengeLevels);
    json hard = List(LevelLoader::kMinChallengeLevels);

    // Static, so that a case can swap in a list of another length, such as 99 main levels.
    static json List(int count) {
        // Only the required fields are given, which leaves the optional ones to the loader's
        // defaults. The car covers cells (0, 0) and (0, 1), and the cases below place their
        // overlaps against these.
        const json level = {{"size", {4, 5}}, {"movableObjects", {Placement("Car1x2", 0, 0, 0)}}};
        return {{"levels", std::vector<json>(static_cast<size_t>(count), level)}};
    }

    // The text is made at the time of the call, so edits to the JSON members count only if they
    // come before it. The file names given here are the ones that error messages start with.
    LevelSources Sources() const {
        return {{"kinds.json", kinds.dump()}, {"main.json", main.dump()}, {"normal.json", normal.dump()},
                {"hard.json", hard.dump()}};
    }
    // Goes through Parse and not through the folder, so no files are needed.
    LevelLoadResult Load() const { return LevelLoader::Parse(Sources()); }
};

// Returns a reference into the list, so assigning to it replaces the level in place. The index
// must lie within the list: the library would otherwise fill the gap with null entries and the
// test would fail for another reason.
json& LevelOf(json& list, int index) { return list["levels"][index]; }

class LoaderTest : public ::testing::Test {
protected:
    eng::World world;
};

TEST_F(LoaderTest, ValidCatalogueWithDefaults) {
    Catalogue catalogue;
    // The placements must not touch each other. In the 5 x 6 lot the VIP car covers (0, 0) to (0,
    // 2), the ambulance (2, 5) and (3, 5), the Car1x3 turned by 180 runs from (2, 2) up to (2, 0),
    // and the barrier takes (2, 4) and (3, 4).
    LevelOf(catalogue.main, 1) = {
        {"size", {5, 6}},
        {"hasVIPCar", true},
        {"hasEscortCar", true},
        {"EscortCarMoveNum", 12},
        {"maxMoveNum", 30},
        {"movableObjects", {Placement("VIPCar", 0, 0, 0), Placement("Ambulance", 2, 5, -90), Placement("Car1x3", 2, 2, 180)}},
        {"obstacles", {Placement("Barrier", 2, 4, 0)}}};
    LevelLoadResult result = catalogue.Load();
    // The message after the assertion is evaluated only on failure, so front() is not called on an
    // empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_TRUE(result.database);
    // Placements point at the kinds; moving the catalogue out must keep them pointing there.
    const LevelDatabase database = std::move(*result.database);
    EXPECT_EQ(database.LevelsCount(), 100);
    EXPECT_EQ(database.MovableObjectsCount(), 4);
    EXPECT_EQ(database.ObstaclesCount(), 2);

    // Level 0 has none of the optional fields, so these values are the defaults; 99999 stands for
    // no limit.
    const Level& plain = *database.GetLevel(0);
    EXPECT_EQ(plain.maxMoveNum, 99999);
    EXPECT_EQ(plain.EscortCarMoveNum, 0);
    EXPECT_FALSE(plain.hasVIPCar);
    EXPECT_FALSE(plain.hasEscortCar);
    EXPECT_EQ(plain.ObstaclesCount(), 0);
    // Compares addresses, not contents: the placement has to point into the list of the moved
    // database.
    EXPECT_EQ(plain.movableObjects[0].element, &database.movableObjects[0]);

    const Level& special = *database.GetLevel(1);
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(special.Size(), (eng::Vec2Int{5, 6}));
    EXPECT_EQ(special.maxMoveNum, 30);
    EXPECT_EQ(special.EscortCarMoveNum, 12);
    const std::vector<MovableObjectData>& cars = special.MovableObjects();
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_TRUE(cars[0].isVIPCar()) << "shop index 3, whatever its 1x3 footprint";
    EXPECT_FALSE(cars[0].isAmburlanceCar());
    EXPECT_TRUE(cars[1].isAmburlanceCar());
    EXPECT_EQ(cars[1].Angle(), -90) << "kept as authored; placement treats it as 270";
    // A Car1x3 has the VIP car's footprint but shop index 1, so it is neither special car.
    EXPECT_FALSE(cars[2].isVIPCar() || cars[2].isAmburlanceCar());
    EXPECT_EQ(special.GetObstacle(0).element->name, "Barrier");
    EXPECT_EQ(&special.GetObstacle(0).Obstacle(), &database.obstacles[1]);
}

// Valid indexes end one below the count, hence 29 is found and 30 is not. Kinds are looked up by
// list position: 4 yields none although the ambulance has shop index 4.
TEST_F(LoaderTest, LookupsOutsideTheListsYieldNone) {
    LevelLoadResult result = Catalogue().Load();
    ASSERT_TRUE(result.database);
    const LevelDatabase& database = *result.database;
    EXPECT_EQ(database.GetLevel(-1), nullptr);
    EXPECT_EQ(database.GetLevel(100), nullptr);
    EXPECT_NE(database.GetNormalLevel(29), nullptr);
    EXPECT_EQ(database.GetNormalLevel(30), nullptr);
    EXPECT_EQ(database.GetHardLevel(30), nullptr);
    EXPECT_EQ(database.GetMovableObject(4), nullptr);
    EXPECT_EQ(database.GetObstacle(2), nullptr);
}

// One way to break a valid catalogue, with the complete message it must lead to.
struct ErrorCase {
    const char* name;
    // Gets the whole catalogue, so a case can alter the kinds as well as any level list.
    std::function<void(Catalogue&)> change;
    std::string error;
};

TEST_F(LoaderTest, EachProblemIsNamedWithItsFileLevelAndObject) {
    // Cells are counted from the top left, y downwards. Car1x2 at (0, 0) turned by 90 reaches (-1,
    // 0). Car1x3 at (3, 3) reaches (3, 5), while the rows of the lot end at 4. Barrier at (3, 4)
    // reaches (4, 4), past the last column 3. Car1x3 at (0, 2) turned by 180 covers (0, 2), (0, 1)
    // and (0, 0), and its first cell shared with car 0 is (0, 1), the one the message names.
    const ErrorCase cases[] = {
        {"unknown kind", [](Catalogue& c) { LevelOf(c.main, 7)["movableObjects"][0]["kind"] = "Car9"; },
         "main.json: main level 7, car 0 (Car9): unknown car kind 'Car9'"},
        {"obstacle kind used as a car", [](Catalogue& c) { LevelOf(c.main, 7)["movableObjects"][0]["kind"] = "Cone"; },
         "main.json: main level 7, car 0 (Cone): unknown car kind 'Cone'"},
        {"angle off the quarter turns", [](Catalogue& c) { LevelOf(c.main, 3)["movableObjects"][0]["angle"] = 45; },
         "main.json: main level 3, car 0 (Car1x2): angle 45 is not a quarter turn (0, 90, 180, 270, -90, -180 or -270)"},
        {"full turn", [](Catalogue& c) { LevelOf(c.main, 3)["movableObjects"][0]["angle"] = 360; },
         "main.json: main level 3, car 0 (Car1x2): angle 360 is not a quarter turn (0, 90, 180, 270, -90, -180 or -270)"},
        {"footprint left of the lot",
         [](Catalogue& c) { LevelOf(c.normal, 2)["movableObjects"][0] = Placement("Car1x2", 0, 0, 90); },
         "normal.json: normal level 2, car 0 (Car1x2): covers cell (-1, 0), outside the 4 x 5 lot"},
        {"footprint below the lot",
         [](Catalogue& c) { LevelOf(c.hard, 29)["movableObjects"][0] = Placement("Car1x3", 3, 3, 0); },
         "hard.json: hard level 29, car 0 (Car1x3): covers cell (3, 5), outside the 4 x 5 lot"},
        {"obstacle outside",
         [](Catalogue& c) { LevelOf(c.main, 0)["obstacles"] = json::array({Placement("Barrier", 3, 4, 0)}); },
         "main.json: main level 0, obstacle 0 (Barrier): covers cell (4, 4), outside the 4 x 5 lot"},
        {"two cars overlap",
         [](Catalogue& c) { LevelOf(c.main, 5)["movableObjects"].push_back(Placement("Car1x3", 0, 2, 180)); },
         "main.json: main level 5, car 1 (Car1x3): overlaps car 0 (Car1x2) at cell (0, 1)"},
        {"obstacle on a car",
         [](Catalogue& c) { LevelOf(c.main, 6)["obstacles"] = json::array({Placement("Barrier", 0, 1, 0)}); },
         "main.json: main level 6, obstacle 0 (Barrier): overlaps car 0 (Car1x2) at cell (0, 1)"},
        {"too few main levels", [](Catalogue& c) { c.main = Catalogue::List(99); },
         "main.json: 99 main levels, at least 100 are needed"},
        {"too few hard levels", [](Catalogue& c) { c.hard = Catalogue::List(12); },
         "hard.json: 12 hard levels, at least 30 are needed"},
        {"level without size", [](Catalogue& c) { LevelOf(c.main, 4).erase("size"); },
         "main.json: main level 4: missing field 'size'"},
        {"car without angle", [](Catalogue& c) { LevelOf(c.main, 4)["movableObjects"][0].erase("angle"); },
         "main.json: main level 4, car 0 (Car1x2): missing field 'angle'"},
        {"kind without shop index", [](Catalogue& c) { c.kinds["movableObjects"][1].erase("shopIndex"); },
         "kinds.json: car kind 1: missing field 'shopIndex'"},
        {"file without levels", [](Catalogue& c) { c.normal = json::object(); },
         "normal.json: missing field 'levels'"},
        {"misspelt field", [](Catalogue& c) { LevelOf(c.main, 9)["maxMoveNun"] = 30; },
         "main.json: main level 9: unknown field 'maxMoveNun'"},
        {"position of the wrong type", [](Catalogue& c) { LevelOf(c.main, 8)["movableObjects"][0]["position"] = "0,0"; },
         "main.json: main level 8, car 0 (Car1x2): field 'position' must be a pair of integers [x, y]"},
        {"level without cars", [](Catalogue& c) { LevelOf(c.main, 2)["movableObjects"] = json::array(); },
         "main.json: main level 2: has no cars"},
        {"VIP flag without the VIP car", [](Catalogue& c) { LevelOf(c.main, 15)["hasVIPCar"] = true; },
         "main.json: main level 15: hasVIPCar is true but no car is the VIP car (shopIndex 3)"},
        {"VIP car without the flag",
         [](Catalogue& c) { LevelOf(c.main, 15)["movableObjects"][0]["kind"] = "VIPCar"; },
         "main.json: main level 15: has a VIP car (shopIndex 3) but hasVIPCar is false"},
        {"ambulance without a budget",
         [](Catalogue& c) {
             // The reference stays valid while fields are added, because the level itself does not
             // move within the list.
             json& level = LevelOf(c.main, 20);
             // The flag and the car are set together, otherwise the mismatch between them would be
             // the problem. EscortCarMoveNum is left at its default of 0, which is below the
             // required 1.
             level["hasEscortCar"] = true;
             level["movableObjects"][0]["kind"] = "Ambulance";
         },
         "main.json: main level 20: EscortCarMoveNum must be at least 1 when hasEscortCar is true"},
        {"move budget of zero", [](Catalogue& c) { LevelOf(c.main, 25)["maxMoveNum"] = 0; },
         "main.json: main level 25: field 'maxMoveNum' must be at least 1 (99999 means no limit)"},
        {"two kinds of one name", [](Catalogue& c) { c.kinds["obstacles"][1]["name"] = "Cone"; },
         "kinds.json: obstacle kind 1 (Cone): the name is already used by obstacle kind 0"},
        {"two kinds of one model", [](Catalogue& c) { c.kinds["movableObjects"][1]["shopIndex"] = 0; },
         "kinds.json: car kind 1 (Car1x3): shopIndex 0 is already used by car kind 0"},
        {"kind larger than any lot", [](Catalogue& c) { c.kinds["movableObjects"][0]["size"] = {100000, 100000}; },
         "kinds.json: car kind 0: field 'size' must be from [1, 1] to [64, 64]"},
        {"lot larger than the largest", [](Catalogue& c) { LevelOf(c.main, 4)["size"] = {20000, 20000}; },
         "main.json: main level 4: field 'size' must be from [1, 1] to [64, 64]"},
        {"anchor near the int maximum",
         [](Catalogue& c) { LevelOf(c.main, 4)["movableObjects"][0]["position"] = {2147483647, 2147483647}; },
         "main.json: main level 4, car 0 (Car1x2): covers cell (2147483647, 2147483647), outside the 4 x 5 lot"},
        {"offset beyond a float", [](Catalogue& c) { c.kinds["obstacles"][0]["verticalOffset"] = 1e39; },
         "kinds.json: obstacle kind 0: field 'verticalOffset' must be a number"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged by an earlier case could satisfy the log check below.
        eng::Log::Clear();
        // A new catalogue for each case, so changes do not add up.
        Catalogue catalogue;
        c.change(catalogue);
        const LevelLoadResult result = catalogue.Load();
        EXPECT_FALSE(result.database);
        // Searches the whole list, so a case still passes when its change leads to further errors.
        EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), c.error), result.errors.end())
            << (result.errors.empty() ? std::string("no errors") : "first error: " + result.errors.front());
        EXPECT_TRUE(eng::Log::Contains(c.error)) << "every error is logged";
    }
}

TEST_F(LoaderTest, AHugeBrokenFileListsItsFirstHundredProblems) {
    Catalogue catalogue;
    // Each of the 20000 levels has one problem. The first 100 are listed and one closing line
    // counts the rest, 20000 - 100 = 19900, which makes 101 entries.
    catalogue.main = Catalogue::List(20000);
    // By reference, as a copy would leave the catalogue valid.
    for (json& level : catalogue.main["levels"]) level["maxMoveNum"] = 0;
    const LevelLoadResult result = catalogue.Load();
    ASSERT_EQ(result.errors.size(), 101u);
    EXPECT_EQ(result.errors.back(), "and 19900 more problems");
}

TEST_F(LoaderTest, NumbersBeyondDoubleAndDeepNestingAreMalformedJson) {
    // Both texts follow the JSON grammar. The first fails because 1e400 is beyond the range of a
    // double (about 1.8e308), the second because of its 100000 nested arrays, although the
    // brackets balance.
    for (const std::string& text : {std::string(R"({"levels": [{"size": [4, 1e400]}]})"),
                                    std::string(R"({"levels": )") + std::string(100000, '[') + std::string(100000, ']') + "}"}) {
        LevelSources sources = Catalogue().Sources();
        // The other three sources stay valid, so the single error must come from this one.
        sources.hard.text = text;
        const LevelLoadResult result = LevelLoader::Parse(sources);
        EXPECT_FALSE(result.database);
        ASSERT_EQ(result.errors.size(), 1u);
        // rfind with position 0 tests for a prefix; what follows it is the parser's own wording
        // and is only printed.
        EXPECT_EQ(result.errors[0].rfind("hard.json: malformed JSON: ", 0), 0u) << result.errors[0];
    }
}

TEST_F(LoaderTest, MalformedJsonNamesTheFile) {
    LevelSources sources = Catalogue().Sources();
    // Cut off in the middle of a level. A file that cannot be parsed yields just this error, with
    // none about fields or level counts on top.
    sources.main.text = "{\"levels\": [ {\"size\": [4, 5] ";
    const LevelLoadResult result = LevelLoader::Parse(sources);
    EXPECT_FALSE(result.database);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("main.json: malformed JSON: ", 0), 0u) << result.errors[0];
}

TEST_F(LoaderTest, MissingFolderIsReportedFileByFile) {
    const LevelLoadResult result = LevelLoader::Load("/nonexistent/curbside-assets");
    EXPECT_FALSE(result.database);
    // One error for each of the four files: loading does not stop at the first that cannot be
    // read.
    ASSERT_EQ(result.errors.size(), 4u);
    EXPECT_EQ(result.errors[0], "/nonexistent/curbside-assets/levels/kinds.json: cannot be read");
}

TEST_F(LoaderTest, GameConfigurationProblems) {
    const json valid = {{"maxSpeed", 20},
                        {"acceleration", 40},
                        {"collisionData", {{{"easeFunction", 2}, {"duration", 0.1}, {"offset", 10}}}}};
    // The name is used for messages; the content comes from the second argument.
    const GameConfigurationsLoadResult ok = GameConfigurationsLoader::Parse("game_config.json", valid.dump());
    ASSERT_TRUE(ok.configurations);
    ASSERT_EQ(ok.configurations->CollisionData().size(), 1u);
    // The number 2 in the file selects this curve, so the order of the enumeration is part of the
    // file format.
    EXPECT_EQ(ok.configurations->CollisionData()[0].EaseFunction(), eng::Ease::QuadOut);
    EXPECT_FLOAT_EQ(ok.configurations->CollisionData()[0].Offset(), 10);

    struct Case {
        std::function<void(json&)> change;
        std::string error;
    };
    // The values sit right at the limits: 31 is one above the last curve, and a duration of 0 is
    // refused because it has to be greater.
    const Case cases[] = {
        {[](json& j) { j["collisionData"][0]["easeFunction"] = 31; },
         "game_config.json: collision stage 0: easeFunction 31 is not an easing curve (0 to 30)"},
        {[](json& j) { j["collisionData"][0]["duration"] = 0; },
         "game_config.json: collision stage 0: field 'duration' must be above 0"},
        {[](json& j) { j.erase("collisionData"); }, "game_config.json: missing field 'collisionData'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Works on a copy, since valid is shared by all cases.
        json broken = valid;
        c.change(broken);
        const GameConfigurationsLoadResult result = GameConfigurationsLoader::Parse("game_config.json", broken.dump());
        EXPECT_FALSE(result.configurations);
        // Stricter than the search in the catalogue cases: the error must be the only one.
        EXPECT_EQ(result.errors, std::vector<std::string>{c.error});
    }
}

} // namespace
