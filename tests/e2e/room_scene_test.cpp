// The 3D room through the real game and real pointer events: the icon-mode button walks the
// floating icons through their modes, and the room arrows move between the rooms that are open,
// the choice kept for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/CurbsideRun.h"

namespace {

using nlohmann::json;

const char* const kStartAtRoom = "advance 2.5\ntap 150 1650\nadvance 2.5\nclick Canvas/GamePanel/btnRoom\nframes 3\n";
const char* const kIconMode = "click Canvas/DecoratePanel/btnStore\nadvance 0.3\ndump\n";
const char* const kRoomLevel = "--start-level 6";

json Icons(const json& dump) {
    json shown = json::array();
    for (const json& place : dump["room"]["places"]) shown.push_back(place["icon"]);
    return shown;
}

class RoomSceneTest : public CurbsideTest {
protected:
    // The record with the first `bought` places of the living room bought.
    void StoreLivingRoom(int bought) {
        std::filesystem::create_directories(dataDir);
        json places = json::array();
        for (int i = 0; i < 9; ++i) places.push_back({{"isUnLock", i < bought}, {"nowIndex", i % 3}});
        std::ofstream(dataDir / "RoomData.json")
            << json{{"nowRoomIndex", 0}, {"roomList", {{{"isUnLock", true}, {"nowRoomProcess", bought}, {"furnitures", places}}}}}
                   .dump();
    }
};

} // namespace

TEST_F(RoomSceneTest, TheIconModeButtonWalksTheIconsThroughTheirModes) {
    StoreLivingRoom(1);
    RunResult run = Run(std::string(kStartAtRoom) + "dump\n" + kIconMode + kIconMode + kIconMode, kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    const json lock = json::parse("[false,true,true,true,true,true,true,true,true]");
    const struct {
        const char* mode;
        json icons;
    } expected[] = {{"Lock", lock},
                    {"All", json::parse("[true,true,true,true,true,true,true,true,true]")},
                    {"None", json::parse("[false,false,false,false,false,false,false,false,false]")},
                    {"Lock", lock}};
    for (size_t i = 0; i < run.dumps.size(); ++i) {
        SCOPED_TRACE(expected[i].mode);
        EXPECT_EQ(run.dumps[i]["room"]["iconMode"], expected[i].mode);
        EXPECT_EQ(Icons(run.dumps[i]), expected[i].icons);
    }
    EXPECT_EQ(run.dumps[0]["room"]["places"][0]["grey"], false) << "the bought sofa in its colours";
    EXPECT_EQ(run.dumps[0]["room"]["places"][1]["grey"], true);
}

TEST_F(RoomSceneTest, TheArrowsMoveBetweenOpenRoomsAndTheNextRunStartsWhereThePlayerLeft) {
    StoreLivingRoom(9);
    RunResult run = Run(std::string(kStartAtRoom) + "dump\nclick Canvas/DecoratePanel/btnforward\nframes 3\ndump\n", kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["room"]["index"], 0);
    EXPECT_EQ(run.dumps[0]["room"]["forward"], true) << "every place of the living room is bought";
    const json& kitchen = run.dumps[1]["room"];
    EXPECT_EQ(kitchen["index"], 1);
    EXPECT_EQ(kitchen["name"], "Kitchen");
    EXPECT_EQ(kitchen["progress"], "0/9");
    EXPECT_EQ(kitchen["built"], true);
    EXPECT_EQ(kitchen["places"][0]["grey"], true);
    EXPECT_EQ(kitchen["forward"], false) << "the bedroom waits for the kitchen";
    EXPECT_EQ(kitchen["behind"], true);

    RunResult again = Run(std::string(kStartAtRoom) + "dump\nclick Canvas/DecoratePanel/btnbehind\nframes 3\ndump\n", kRoomLevel);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.dumps[0]["room"]["index"], 1) << "the kitchen, from the file";
    EXPECT_EQ(again.dumps[1]["room"]["index"], 0);
    EXPECT_EQ(again.dumps[1]["room"]["places"][8]["grey"], false);
}

// The room's look is kept while it sleeps behind the lot: a place not bought stays the grey
// silhouette, in the dump too, and it is still grey when the room is opened again.
TEST_F(RoomSceneTest, APlaceNotBoughtStaysGreyWhileTheRoomSleeps) {
    StoreLivingRoom(1);
    RunResult run = Run(std::string(kStartAtRoom) + "dump\nclick Canvas/DecoratePanel/btnBack\nframes 3\ndump\n" +
                            "click Canvas/GamePanel/btnRoom\nframes 3\ndump\n",
                        kRoomLevel);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[1]["decoration"]["view"], "game");
    for (size_t i = 0; i < run.dumps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run.dumps[i]["room"]["places"][0]["grey"], false) << "the bought sofa";
        EXPECT_EQ(run.dumps[i]["room"]["places"][1]["grey"], true);
    }
}
