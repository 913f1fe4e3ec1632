// The production rules and navigation against the literal ones: random command streams on all
// three board sizes, the whole state compared after every command. Set QUELDA_DIFF_SCALE to
// multiply the length of the runs (make diffsoak).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "client_doc.h"
#include "move_flow.h"
#include "oracle_compare.h"
#include "oracle_move_flow.h"
#include "oracle_navigation.h"
#include "random_play.h"

namespace quelda {
namespace {

enum class Command {
    Click, Pass, PassToEight, ConditionalChange, RemovalOn, RightClick,
    BackOne, BackTen, ForwardOne, ForwardTen, ToStart, ToEnd,
    AppendEntries, NewGame, SwitchSize, KoProbe, TrialProbe, Count
};

const char* nameOf(Command c) {
    static const char* const names[] = {
        "click", "pass", "pass to eight", "conditional change", "removal on", "right click",
        "back one", "back ten", "forward one", "forward ten", "to start", "to end",
        "append entries", "new game", "switch size", "ko probe", "trial probe"};
    return names[static_cast<int>(c)];
}

// How often each command comes, in parts of the total. Clicks dominate so that games grow deep.
using Mix = std::map<Command, int>;

// The production document and the literal model, given the same commands.
class Twin {
public:
    explicit Twin(int size) : fast(size), literal(size) { switchSize(size); }

    void switchSize(int size) {
        // As the board-size command does: a new game, then the reset once more.
        fast.boardSize = size;
        fast.newGame();
        fast.clearGame();
        literal.boardSize = size;
        literal.clearGame();
        literal.recordModified = false;
        literal.clearGame();
    }

    // Runs the command on both; "" when they agree afterwards, else what differs.
    std::string run(Command c, workload::PointPicker& picker) {
        std::string clickDifference;
        switch (c) {
        case Command::Click: {
            const MovePoint p = picker.pick(fast);
            const ClickVerdict a = playHumanMove(fast, fastFlags.conditionalChangeMode, p.column, p.row);
            const ClickVerdict b = oracle::humanClick(literal, literalFlags, 1, p.column, p.row);
            const std::string ma = a.message ? a.message : "", mb = b.message ? b.message : "";
            if (a.outcome != b.outcome || ma != mb)
                clickDifference = "click verdict: \"" + ma + "\" vs \"" + mb + "\"";
            break;
        }
        case Command::Pass: fast.onPass(); literal.onPass(); break;
        case Command::PassToEight: fast.onPassToEight(); literal.onPassToEight(); break;
        case Command::ConditionalChange: {
            const char* a = armConditionalChange(fast, fastFlags.conditionalChangeMode);
            const char* b = oracle::onConditionalChange(literal, literalFlags);
            if ((a == nullptr) != (b == nullptr) || (a && std::strcmp(a, b) != 0))
                clickDifference = "conditional change message";
            break;
        }
        case Command::RemovalOn: fastFlags.removalMode = literalFlags.removalMode = 1; break;
        case Command::RightClick: {
            // Mostly on a stone, so that strings really go.
            MovePoint p = picker.pick(fast);
            for (int tries = 0; tries < 20 && fast.holoBoard.at(p) == kEmpty; ++tries) p = picker.pick(fast);
            fast.rightClickRemoval(p.column, p.row, fastFlags.removalMode != 0);
            literal.rightClickRemoval(p.column, p.row, literalFlags.removalMode != 0);
            break;
        }
        case Command::BackOne: fast.stepBack(); oracle::stepBack(literal); break;
        case Command::BackTen:
            fast.stepBackTen();
            for (int i = 0; i < 10; ++i) oracle::stepBack(literal);
            break;
        case Command::ForwardOne: fast.stepForward(); oracle::stepForward(literal); break;
        case Command::ForwardTen:
            fast.stepForwardTen();
            for (int i = 0; i < 10; ++i) oracle::stepForward(literal);
            break;
        case Command::ToStart: fast.goToStart(); oracle::goToStart(literal); break;
        case Command::ToEnd: fast.goToEnd(); oracle::goToEnd(literal); break;
        case Command::AppendEntries: {
            // As an SGF import does: entries appended behind the record, wherever they lie
            // (occupied points and passes included).
            const int count = 1 + picker.percent() % 4;
            for (int i = 0; i < count; ++i) {
                MovePoint p = picker.pick(fast);
                if (picker.percent() < 15) p = fast.singlePassPoint();
                fast.moveList.push_back(p);
                literal.moveList.push_back(p);
            }
            fast.recordModified = literal.recordModified = true;
            break;
        }
        case Command::NewGame:
            fast.newGame();
            literal.clearGame();
            literal.recordModified = false;
            break;
        case Command::SwitchSize: {
            static const int sizes[] = {9, 13, 19};
            switchSize(sizes[picker.percent() % 3]);
            break;
        }
        case Command::KoProbe:
        case Command::TrialProbe: {
            // The engine's tests of a candidate point, at any turn, outside the click flow.
            MovePoint p = picker.pick(fast);
            for (int tries = 0; tries < 20 && fast.displayBoard.at(p) != kEmpty; ++tries) p = picker.pick(fast);
            if (fast.displayBoard.at(p) != kEmpty) break;
            const bool ko = c == Command::KoProbe;
            const int a = ko ? fast.isKo(p.column, p.row) : fast.isAttributeChangeCapture(p.column, p.row);
            const int b = ko ? literal.isKo(p.column, p.row) : literal.isAttributeChangeCapture(p.column, p.row);
            if (a != b) clickDifference = std::string(nameOf(c)) + " answer";
            break;
        }
        case Command::Count: break;
        }
        if (!clickDifference.empty()) return clickDifference;
        if (fastFlags.conditionalChangeMode != literalFlags.conditionalChangeMode)
            return "conditionalChangeMode";
        return oracle::firstDifference(fast, literal);
    }

    CClientDoc fast;
    oracle::GameModel literal;
    oracle::ViewFlags fastFlags, literalFlags;
};

Command draw(const Mix& mix, workload::PointPicker& picker) {
    int total = 0;
    for (const auto& [c, weight] : mix) total += weight;
    int roll = std::uniform_int_distribution<int>(0, total - 1)(picker.rng());
    for (const auto& [c, weight] : mix) {
        if (roll < weight) return c;
        roll -= weight;
    }
    return Command::Click;
}

int scale() {
    const char* s = std::getenv("QUELDA_DIFF_SCALE");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 1;
}

// Runs `commands` commands from a new game of `size`; returns the number compared per size.
std::map<int, int> runDifferential(int size, unsigned seed, int commands, const Mix& mix) {
    Twin twin(size);
    workload::PointPicker picker(seed);
    std::map<int, int> compared;
    for (int i = 0; i < commands; ++i) {
        const Command c = draw(mix, picker);
        const int sizeBefore = twin.fast.boardSize;
        const int moveBefore = twin.fast.moveCount;
        const std::string difference = twin.run(c, picker);
        if (!difference.empty()) {
            ADD_FAILURE() << "size " << sizeBefore << ", seed " << seed << ", command " << i << " ("
                          << nameOf(c) << " at move " << moveBefore << "): " << difference;
            break;
        }
        ++compared[sizeBefore];
    }
    return compared;
}

// Long games with every kind of command; navigation is rarer on the larger boards, where each
// literal step replays a longer record (weights in parts of 400).
Mix mixFor(int size) {
    const int navigation = size == 9 ? 16 : size == 13 ? 6 : 2;
    return {{Command::Click, 320},
            {Command::Pass, 6},
            {Command::PassToEight, 3},
            {Command::ConditionalChange, 24},
            {Command::RemovalOn, 2},
            {Command::RightClick, 6},
            {Command::BackOne, 2 * navigation},
            {Command::BackTen, navigation / 2},
            {Command::ForwardOne, 2 * navigation},
            {Command::ForwardTen, navigation / 2},
            {Command::ToStart, navigation / 2},
            {Command::ToEnd, navigation},
            {Command::AppendEntries, 3},
            {Command::NewGame, size == 9 ? 2 : 0},
            {Command::KoProbe, 10},
            {Command::TrialProbe, 12}};
}

class Differential : public ::testing::TestWithParam<int> {};

TEST_P(Differential, FastPathMatchesTheLiteralRulesAfterEveryCommand) {
    const int size = GetParam();
    int compared = 0;
    const int runs = 4 * scale();
    const int commandsPerRun = size == 19 ? 260 : 300;
    for (int run = 0; run < runs && !HasFailure(); ++run)
        compared += runDifferential(size, 1000u * size + run, commandsPerRun, mixFor(size))[size];
    std::cout << "[ compared ] " << compared << " commands on " << size << " x " << size << "\n";
    RecordProperty("compared_commands", compared);
    EXPECT_GE(compared, 1000);
}

INSTANTIATE_TEST_SUITE_P(AllSizes, Differential, ::testing::Values(9, 13, 19),
                         [](const auto& info) { return std::to_string(info.param) + "x" + std::to_string(info.param); });

// Board-size switches in the middle of play and navigation: every memo must notice.
TEST(DifferentialSizeSwitch, MemoisedPositionsFollowBoardSizeAndRecordChanges) {
    Mix mix = mixFor(9);
    mix[Command::SwitchSize] = 2;
    mix[Command::AppendEntries] = 4;
    const auto compared = runDifferential(9, 77u, 400 * scale(), mix);
    int total = 0;
    for (const auto& [size, count] : compared) total += count;
    EXPECT_EQ(total, 400 * scale());
}

} // namespace
} // namespace quelda

namespace quelda {
namespace {

// Going to the end over passes only runs no settling: the scratch plane keeps what the last test
// left there, also when the position shown is a memoised one.
TEST(DifferentialScenarios, GoingToTheEndOverPassesLeavesTheScratchPlaneAlone) {
    Twin twin(9);
    workload::PointPicker picker(5);
    for (int i = 0; i < 40 && twin.fast.moveCount < 12; ++i) ASSERT_EQ(twin.run(Command::Click, picker), "");
    for (const Command c : {Command::Pass, Command::Pass, Command::BackOne, Command::BackOne})
        ASSERT_EQ(twin.run(c, picker), "") << nameOf(c);
    // The ko test replays into the scratch plane; stepping to the end must not undo that.
    const MovePoint p = picker.pick(twin.fast);
    EXPECT_EQ(twin.fast.isKo(p.column, p.row), twin.literal.isKo(p.column, p.row));
    EXPECT_EQ(twin.run(Command::ToEnd, picker), "");
}

} // namespace
} // namespace quelda
