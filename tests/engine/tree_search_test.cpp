// The tree search itself, bounded by playouts and seeded: the same answer every run on one thread
// or several, the visits under the moves played since carried into the next search, and every
// thread gone once a raised stop flag has made it return.

#include <gtest/gtest.h>

#include <dirent.h>

#include <thread>

#include "mcts/tree_search.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

using mcts::KeptTrees;
using mcts::SearchLimits;
using mcts::SearchResult;

const std::vector<std::string> kMiddleGame = {
    ".........",
    "..X.O....",
    "..XOO.X..",
    "...XO....",
    "....X.O..",
    ".........",
    "..O...X..",
    ".........",
    ".........",
};

SearchLimits capped(int playouts, int threads) {
    SearchLimits limits;
    limits.maxPlayouts = playouts;
    limits.threads = threads;
    return limits;
}

int threadsOfThisProcess() {
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

TEST(TreeSearch, ASeededSearchWithAPlayoutCapGivesTheSameAnswerEveryRun) {
    const SearchPosition root(fromDiagram(kMiddleGame));
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        const SearchResult first = mcts::searchMoves(root, MovePoint{5, 4}, capped(300, threads), 7);
        const SearchResult again = mcts::searchMoves(root, MovePoint{5, 4}, capped(300, threads), 7);
        ASSERT_LE(first.playouts, 300);
        ASSERT_EQ(first.moves.size(), again.moves.size());
        for (size_t i = 0; i < first.moves.size(); ++i) {
            EXPECT_EQ(first.moves[i].move, again.moves[i].move) << i;
            EXPECT_EQ(first.moves[i].visits, again.moves[i].visits) << i;
        }
    }
}

TEST(TreeSearch, TheVisitsUnderTheMovesPlayedSinceCarryOverToTheNextSearch) {
    const GameModel game = fromDiagram(kMiddleGame);
    const SearchPosition root(game);
    struct Case {
        const char* name;
        bool played;   // the next search's position follows from the kept root by its best move
    };
    for (const Case c : {Case{"after the best move", true}, Case{"in another game", false}}) {
        SCOPED_TRACE(c.name);
        KeptTrees kept;
        const SearchResult first = mcts::searchMoves(root, std::nullopt, {}, capped(400, 1), 3, &kept);
        const mcts::RankedMove best = first.moves.front();
        ASSERT_EQ(best.move.kind, SearchMove::Kind::Point);
        ASSERT_EQ(kept.rootVisits(), first.playouts);

        SearchPosition next = c.played ? root : SearchPosition(fromDiagram(std::vector<std::string>(9, ".........")));
        next.play(c.played ? best.move : SearchMove::at({5, 5}));
        const std::vector<MovePoint> since{c.played ? best.move.point : MovePoint{5, 5}};
        const SearchResult second = mcts::searchMoves(next, since.front(), since, capped(100, 1), 4, &kept);
        EXPECT_EQ(kept.rootVisits(), (c.played ? best.visits : 0) + second.playouts);
        EXPECT_EQ(kept.root()->hash(), next.hash());
    }
}

TEST(TreeSearch, EveryThreadReturnsOnceTheStopFlagIsRaised) {
    const SearchPosition root(fromDiagram(std::vector<std::string>(19, std::string(19, '.'))));
    const int threadsBefore = threadsOfThisProcess();
    std::atomic<bool> stop{false}, returned{false};
    SearchLimits limits;   // no deadline, no cap: only the flag ends it
    limits.stop = &stop;
    limits.threads = 2;
    SearchResult result;
    std::thread caller([&] {
        result = mcts::searchMoves(root, std::nullopt, limits, 1);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    // A generous bound: the threads look at the flag at every playout move.
    for (int waited = 0; !returned && waited < 30'000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(returned);
    caller.join();
    EXPECT_FALSE(result.moves.empty());
    for (int waited = 0; threadsOfThisProcess() != threadsBefore && waited < 5'000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(threadsOfThisProcess(), threadsBefore);
}

} // namespace
} // namespace quelda::test
