// The record stamp lets the replay memos skip comparing a long record with their copy: every
// change of the record must give a stamp no other record has had.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "rules/game_model.h"

using namespace quelda;

TEST(RecordStamp, EveryChangeOfTheRecordGivesANewStampAndACopyKeepsItsOwn) {
    struct Change {
        const char* what;
        std::function<void(GameModel&)> apply;
    };
    const Change changes[] = {
        {"a move placed", [](GameModel& g) { g.placeMove(3, 3, false); }},
        {"a pass", [](GameModel& g) { g.onPass(); }},
        {"passes to the eighth move", [](GameModel& g) { g.onPassToEight(); }},
        {"the record replaced", [](GameModel& g) { g.replaceRecord({{1, 1}, {2, 2}}); }},
        {"entries appended", [](GameModel& g) { g.appendToRecord({{4, 4}}); }},
        {"the game cleared", [](GameModel& g) { g.clearGame(); }},
        {"a position installed", [](GameModel& g) { g.installPosition(g.position()); }},
        {"the board switched with the record kept", [](GameModel& g) { g.switchBoardKeepingRecord(13); }},
    };
    GameModel game(9);
    std::set<uint64_t> seen{game.recordStamp()};
    for (const Change& change : changes) {
        const GameModel copy = game;
        EXPECT_EQ(copy.recordStamp(), game.recordStamp()) << "a copy holds the same record";
        change.apply(game);
        EXPECT_TRUE(seen.insert(game.recordStamp()).second) << change.what;
        EXPECT_NE(copy.recordStamp(), game.recordStamp()) << change.what;
    }
}
