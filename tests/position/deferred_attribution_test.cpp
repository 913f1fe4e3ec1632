// Playouts that attribute the mystic groups only now and then: between two attributions the
// position must still keep every string, its liberties and the empty points exactly (the next
// attribution and the capture passes read them), and settling brings the attribution up to date.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "position/search_position.h"

namespace quelda {
namespace {

// The string through `start` flooded on the base board: its size and liberties.
std::pair<int, int> flooded(const SearchPosition& position, MovePoint start) {
    const int n = position.boardSize();
    const int code = position.baseAt(start);
    std::vector<int> seen((n + 2) * (n + 2), 0);
    auto index = [&](MovePoint p) { return p.column * (n + 2) + p.row; };
    std::vector<MovePoint> stack{start};
    seen[index(start)] = 1;
    int size = 0, liberties = 0;
    while (!stack.empty()) {
        const MovePoint p = stack.back();
        stack.pop_back();
        ++size;
        for (const MovePoint q : {MovePoint{p.column - 1, p.row}, MovePoint{p.column + 1, p.row},
                                  MovePoint{p.column, p.row - 1}, MovePoint{p.column, p.row + 1}}) {
            const int v = position.baseAt(q);
            if ((v != code && v != kEmpty) || seen[index(q)]) continue;
            seen[index(q)] = 1;
            if (v == kEmpty) ++liberties;
            else stack.push_back(q);
        }
    }
    return {size, liberties};
}

// The first string whose kept size or liberties differ from a flood, or a wrong count of empty
// points; "" when all agree.
std::string strayString(const SearchPosition& position) {
    const int n = position.boardSize();
    int empty = 0;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            const MovePoint p{c, r};
            if (position.holoAt(p) == kEmpty) {
                ++empty;
                continue;
            }
            const int string = position.stringAt(p);
            const auto [size, liberties] = flooded(position, p);
            if (position.stringSize(string) != size || position.stringLiberties(string) != liberties)
                return "string at " + std::to_string(c) + "," + std::to_string(r);
        }
    return position.emptyCount() == empty ? "" : "empty points";
}

TEST(DeferredAttribution, StringsLibertiesAndEmptyPointsStayExactAndSettlingAttributes) {
    // Periods: only when settled, every fifth move, every move (the rules).
    for (const int period : {0, 5, 1})
        for (const int size : {9, 19}) {
            SCOPED_TRACE("period " + std::to_string(period) + ", " + std::to_string(size) + " lines");
            SearchPosition position{GameModel(size)};
            position.setAttributionPeriod(period);
            std::mt19937 rng(static_cast<unsigned>(period * 100 + size));
            for (int move = 0; move < 3 * size * size && position.consecutivePasses() < 2; ++move) {
                const std::optional<SearchMove> next = position.randomPlayoutMove(rng);
                position.play(next ? *next : SearchMove::pass());
                ASSERT_EQ(strayString(position), "") << "after move " << position.moveCount();
            }
            // Settled, every mystic group stands as the attribution of the holographic board puts
            // it: attributing again changes nothing.
            position.settleAttribution();
            ASSERT_EQ(strayString(position), "");
            SearchPosition exact = position;
            exact.setAttributionPeriod(1);
            const uint64_t before = exact.hash();
            exact.settleAttribution();
            EXPECT_EQ(exact.hash(), before);
        }
}

} // namespace
} // namespace quelda
