// The 3 x 3 shapes of the playouts: found in any orientation and for either colour, not where the
// neighbourhood is ordinary, and the board's edge read as the edge shapes need it.

#include <gtest/gtest.h>

#include "mcts/shapes.h"
#include "tests/support/diagram.h"

namespace quelda::test {
namespace {

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    MovePoint point;
    bool shape;
};

TEST(Shapes, AreFoundInEveryOrientationAndForEitherColour) {
    const ShapeCase cases[] = {
        {"hane that encloses", {".....", ".XOX.", ".....", ".....", "....."}, {3, 3}, true},
        {"the same turned and with the colours swapped", {".....", ".O...", ".X...", ".O...", "....."}, {3, 3}, true},
        {"a peeped cut", {".....", ".XO..", ".O.X.", ".....", "....."}, {3, 3}, true},
        {"a lone stone's neighbour", {".....", ".....", "..X..", ".....", "....."}, {4, 3}, false},
        {"an empty board", {".....", ".....", ".....", ".....", "....."}, {3, 3}, false},
        {"descending to the edge", {".....", ".....", ".....", "..XO.", "....."}, {3, 5}, true},
        {"an occupied point", {".....", ".XOX.", "..X..", ".....", "....."}, {3, 3}, false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchPosition position(fromDiagram(c.rows));
        EXPECT_EQ(mcts::isShapePoint(position, c.point), c.shape);
    }
}

} // namespace
} // namespace quelda::test
