// The production rules and navigation against the literal reference: random command streams on all
// three board sizes, the whole state compared and the invariants judged after every command. Set
// QUELDA_DIFF_SCALE to multiply the length of the runs (make diffsoak).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "play/game_in_play.h"
#include "record/client_doc.h"
#include "reference/literal_click.h"
#include "reference/literal_navigation.h"
#include "rules/consistency.h"
#include "tests/support/production_play.h"
#include "tests/support/random_play.h"
#include "tests/support/reference_comparison.h"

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

// The production side: the game in play itself, two players at one board. Its commands are the
// window's; what no command does (entries appended behind the record as an import would, the
// engine's probes of a candidate point) is done on a copy of the position that is then set up.
struct ProductionSide : PlayListener {
    explicit ProductionSide(int size) : game(size) { game.setListener(this); }
    ~ProductionSide() override { game.setListener(nullptr); }

    void showMessage(const std::string&, const std::string& text) override { shown = text; }
    // The message a command showed; nullptr for none.
    template <typename Command> const char* answerOf(Command command) {
        shown.reset();
        command();
        return shown ? shown->c_str() : nullptr;
    }

    const CClientDoc& doc() const { return game.document(); }
    void switchSize(int size) { game.setBoardSize(size); }
    support::ClickReply click(MovePoint p) {
        CommandOutcome outcome = CommandOutcome::Done;
        const char* message = answerOf([&] { outcome = game.click(p.column, p.row); });
        // A refusal always shows its message.
        const support::ClickOutcomeKind kind = outcome == CommandOutcome::Ignored
                                                   ? support::ClickOutcomeKind::Ignored
                                               : message ? support::ClickOutcomeKind::Refused
                                                         : support::ClickOutcomeKind::Placed;
        return {kind, message};
    }
    const char* conditionalChange() { return answerOf([&] { game.conditionalChange(); }); }
    bool changeArmed() const { return game.flags().conditionalChangeMode; }
    void pass() { game.pass(); }
    void passToEight() { game.passToEight(); }
    void switchRemovalOn() { game.armRemoval(); }
    void rightClick(MovePoint p) { game.rightClick(p.column, p.row); }
    void stepBack() { game.navigate(Navigation::BackOne); }
    void stepBackTen() { game.navigate(Navigation::BackTen); }
    void stepForward() { game.navigate(Navigation::ForwardOne); }
    void stepForwardTen() { game.navigate(Navigation::ForwardTen); }
    void goToStart() { game.navigate(Navigation::ToStart); }
    void goToEnd() { game.navigate(Navigation::ToEnd); }
    void newGame() { game.newGame(); }
    void append(MovePoint p) {
        GameModel position = doc();
        MoveList record = position.moveList();
        record.push_back(p);
        position.replaceRecord(std::move(record));
        position.setRecordModified(true);
        game.setUpPosition(position);
    }
    bool isKo(MovePoint p) { return probe([p](GameModel& g) { return g.isKo(p.column, p.row); }); }
    bool isAttributeChangeCapture(MovePoint p) {
        return probe([p](GameModel& g) { return g.isAttributeChangeCapture(p.column, p.row); });
    }
    // The probes leave their marks on the lists and planes, as they do in the engine's search.
    template <typename Probe> bool probe(Probe test) {
        GameModel position = doc();
        const bool holds = test(position);
        game.setUpPosition(position);
        return holds;
    }

    GameInPlay game;
    std::optional<std::string> shown;
};

// The literal side: the reference model with its own click state.
struct ReferenceSide {
    explicit ReferenceSide(int size) : game(size) {}

    void switchSize(int size) { game.switchBoardSize(size); }
    support::ClickReply click(MovePoint p) {
        const reference::ClickAnswer a = reference::leftClick(game, state, p);
        const support::ClickOutcomeKind kind = a.result == reference::ClickResult::Placed ? support::ClickOutcomeKind::Placed
                                               : a.result == reference::ClickResult::Refused ? support::ClickOutcomeKind::Refused
                                                                                              : support::ClickOutcomeKind::Ignored;
        return {kind, a.message};
    }
    const char* conditionalChange() { return reference::conditionalChange(game, state); }
    bool changeArmed() const { return state.conditionalChangeMode; }
    void pass() { game.onPass(); }
    void passToEight() { game.onPassToEight(); }
    void switchRemovalOn() { reference::switchRemovalOn(state); }
    void rightClick(MovePoint p) { reference::rightClick(game, state, p); }
    void stepBack() { reference::stepBack(game); }
    void stepBackTen() { for (int i = 0; i < 10; ++i) reference::stepBack(game); }
    void stepForward() { reference::stepForward(game); }
    void stepForwardTen() { for (int i = 0; i < 10; ++i) reference::stepForward(game); }
    void goToStart() { reference::goToStart(game); }
    void goToEnd() { reference::goToEnd(game); }
    void newGame() { game.newGame(); }
    void append(MovePoint p) {
        game.moveList.push_back(p);
        game.recordModified = true;
    }
    bool isKo(MovePoint p) { return game.isKo(p.column, p.row); }
    bool isAttributeChangeCapture(MovePoint p) { return game.isAttributeChangeCapture(p.column, p.row); }

    reference::LiteralGameModel game;
    reference::ClickState state;
};

std::string text(const char* message) { return message ? message : ""; }

// The two sides, given the same commands.
class Twin {
public:
    explicit Twin(int size) : fast(size), literal(size) { switchSize(size); }

    void switchSize(int size) {
        fast.switchSize(size);
        literal.switchSize(size);
    }

    // Runs the command on both; "" when they agree afterwards, else what differs.
    std::string run(Command c, workload::PointPicker& picker) {
        std::string answerDifference;
        auto both = [&](auto command) {
            command(fast);
            command(literal);
        };
        switch (c) {
        case Command::Click: {
            const MovePoint p = picker.pick(fast.doc());
            const support::ClickReply a = fast.click(p), b = literal.click(p);
            if (a.outcome != b.outcome || text(a.message) != text(b.message))
                answerDifference = "click verdict: \"" + text(a.message) + "\" vs \"" + text(b.message) + "\"";
            break;
        }
        case Command::Pass: both([](auto& side) { side.pass(); }); break;
        case Command::PassToEight: both([](auto& side) { side.passToEight(); }); break;
        case Command::ConditionalChange:
            if (text(fast.conditionalChange()) != text(literal.conditionalChange()))
                answerDifference = "conditional change message";
            break;
        case Command::RemovalOn: both([](auto& side) { side.switchRemovalOn(); }); break;
        case Command::RightClick: {
            // Mostly on a stone, so that strings really go.
            MovePoint p = picker.pick(fast.doc());
            for (int tries = 0; tries < 20 && fast.doc().holoBoard().at(p) == kEmpty; ++tries) p = picker.pick(fast.doc());
            both([p](auto& side) { side.rightClick(p); });
            break;
        }
        case Command::BackOne: both([](auto& side) { side.stepBack(); }); break;
        case Command::BackTen: both([](auto& side) { side.stepBackTen(); }); break;
        case Command::ForwardOne: both([](auto& side) { side.stepForward(); }); break;
        case Command::ForwardTen: both([](auto& side) { side.stepForwardTen(); }); break;
        case Command::ToStart: both([](auto& side) { side.goToStart(); }); break;
        case Command::ToEnd: both([](auto& side) { side.goToEnd(); }); break;
        case Command::AppendEntries: {
            // As an SGF import does: entries appended behind the record, wherever they lie
            // (occupied points and passes included).
            const int count = 1 + picker.percent() % 4;
            for (int i = 0; i < count; ++i) {
                MovePoint p = picker.pick(fast.doc());
                if (picker.percent() < 15) p = fast.doc().singlePassPoint();
                both([p](auto& side) { side.append(p); });
            }
            break;
        }
        case Command::NewGame: both([](auto& side) { side.newGame(); }); break;
        case Command::SwitchSize: {
            static const int sizes[] = {9, 13, 19};
            switchSize(sizes[picker.percent() % 3]);
            break;
        }
        case Command::KoProbe:
        case Command::TrialProbe: {
            // The engine's tests of a candidate point, at any turn, outside the click flow.
            MovePoint p = picker.pick(fast.doc());
            for (int tries = 0; tries < 20 && fast.doc().displayBoard().at(p) != kEmpty; ++tries) p = picker.pick(fast.doc());
            if (fast.doc().displayBoard().at(p) != kEmpty) break;
            const bool ko = c == Command::KoProbe;
            const bool a = ko ? fast.isKo(p) : fast.isAttributeChangeCapture(p);
            const bool b = ko ? literal.isKo(p) : literal.isAttributeChangeCapture(p);
            if (a != b) answerDifference = std::string(nameOf(c)) + " answer";
            break;
        }
        case Command::Count: break;
        }
        if (!answerDifference.empty()) return answerDifference;
        if (fast.changeArmed() != literal.changeArmed()) return "conditionalChangeMode";
        if (std::string fault = checkConsistency(fast.doc()); !fault.empty()) return "invariant: " + fault;
        return support::firstDifference(fast.doc(), literal.game);
    }

    ProductionSide fast;
    ReferenceSide literal;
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
        const int sizeBefore = twin.fast.doc().boardSize();
        const int moveBefore = twin.fast.doc().moveCount();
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
    for (int i = 0; i < 40 && twin.fast.doc().moveCount() < 12; ++i) ASSERT_EQ(twin.run(Command::Click, picker), "");
    for (const Command c : {Command::Pass, Command::Pass, Command::BackOne, Command::BackOne})
        ASSERT_EQ(twin.run(c, picker), "") << nameOf(c);
    // The ko test replays into the scratch plane; stepping to the end must not undo that.
    const MovePoint p = picker.pick(twin.fast.doc());
    EXPECT_EQ(twin.fast.isKo(p), twin.literal.isKo(p));
    EXPECT_EQ(twin.run(Command::ToEnd, picker), "");
}

// A one-move step decides changePermitted before the replayed move's captures and attribution.
// Black's mystic stone 9 next to a lone white corner stone leaves it one liberty; the attribution
// then gives the stone to white (the only adjacent string, with an eye region), which joins the
// corner string and gives it two more. The click asks after settling (no permission), the step
// forward onto move 9 before it (permission).
TEST(DifferentialScenarios, AStepDecidesThePermissionBeforeTheCaptures) {
    Twin twin(9);
    auto both = [&](auto command) {
        command(twin.fast);
        command(twin.literal);
    };
    both([](auto& side) { side.pass(); });
    both([](auto& side) { side.click({1, 1}); });
    for (int move = 3; move <= 8; ++move) both([](auto& side) { side.pass(); });
    both([](auto& side) { side.click({2, 1}); });
    ASSERT_EQ(twin.literal.game.moveCount, 9);
    ASSERT_EQ(twin.literal.game.baseBoard.at(2, 1), kWhite);
    EXPECT_EQ(twin.literal.game.changePermitted, 0);
    EXPECT_EQ(support::firstDifference(twin.fast.doc(), twin.literal.game), "");

    both([](auto& side) { side.stepBack(); });
    both([](auto& side) { side.stepForward(); });
    EXPECT_EQ(twin.literal.game.changePermitted, 1);
    EXPECT_EQ(support::firstDifference(twin.fast.doc(), twin.literal.game), "");
}

} // namespace
} // namespace quelda
