#include "mcts/shapes.h"

#include <array>
#include <bitset>
#include <string>

namespace quelda::mcts {

namespace {

// A neighbour in two bits. A mystic stone of nobody's blocks like the edge: it joins no string
// and is never taken, so a shape reads it as the board's end.
enum Cell : unsigned { Empty = 0, Black = 1, White = 2, Edge = 3 };

Cell cellOf(int code) {
    switch (code) {
    case 0: return Empty;
    case 1: return Black;
    case -1: return White;
    default: return Edge;
    }
}

// The shapes, centre empty: X and O the two sides, '.' empty, '?' anything, 'x' anything but X,
// 'o' anything but O, ' ' off the board. Rows top to bottom.
constexpr const char* kShapes[][3] = {
    {"XOX", "...", "???"},   // hane that encloses
    {"XO.", "...", "?.?"},   // hane that does not cut
    {"XO?", "X..", "x.?"},   // hane at the head (magari)
    {".O.", "X..", "..."},   // attachment on the diagonal
    {"XO?", "O.o", "?o?"},   // an unprotected cut
    {"XO?", "O.X", "???"},   // a peeped cut
    {"?X?", "O.O", "ooo"},   // cutting through
    {"OX?", "o.O", "???"},   // the knight's move cut
    {"X.?", "O.?", "   "},   // chasing along the edge
    {"OX?", "X.O", "   "},   // blocking the cut on the edge
    {"?X?", "x.O", "   "},   // blocking the connection on the edge
    {"?XO", "x.x", "   "},   // descending to the edge
    {"?OX", "X.O", "   "},   // cutting on the edge
};

// The neighbours' order in a key: the top row, the middle row's two, the bottom row.
constexpr int kOrder[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

using Grid = std::array<std::string, 3>;

Grid rotate(const Grid& g) {
    Grid r{"   ", "   ", "   "};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[j][2 - i] = g[i][j];
    return r;
}

Grid mirror(const Grid& g) {
    Grid r = g;
    for (std::string& row : r) std::swap(row[0], row[2]);
    return r;
}

// What a shape's character allows, as a set of cells; X is `us`.
unsigned allowed(char c, Cell us, Cell them) {
    const unsigned all = 0b1111;
    switch (c) {
    case 'X': return 1u << us;
    case 'O': return 1u << them;
    case '.': return 1u << Empty;
    case ' ': return 1u << Edge;
    case 'x': return all & ~(1u << us);
    case 'o': return all & ~(1u << them);
    default: return all;
    }
}

void addKeys(const Grid& g, Cell us, Cell them, std::bitset<1 << 16>& table) {
    // Every key whose eight cells each lie in what its character allows, cell by cell.
    unsigned sets[8];
    for (int k = 0; k < 8; ++k) sets[k] = allowed(g[kOrder[k][0]][kOrder[k][1]], us, them);
    auto expand = [&](auto& self, int k, unsigned key) -> void {
        if (k == 8) {
            table.set(key);
            return;
        }
        for (unsigned cell = 0; cell < 4; ++cell)
            if ((sets[k] >> cell) & 1) self(self, k + 1, key | cell << (2 * k));
    };
    expand(expand, 0, 0);
}

const std::bitset<1 << 16>& shapeTable() {
    static const std::bitset<1 << 16> table = [] {
        std::bitset<1 << 16> t;
        for (const auto& shape : kShapes) {
            Grid g{shape[0], shape[1], shape[2]};
            for (int m = 0; m < 2; ++m, g = mirror(g))
                for (int r = 0; r < 4; ++r, g = rotate(g)) {
                    addKeys(g, Black, White, t);
                    addKeys(g, White, Black, t);
                }
        }
        return t;
    }();
    return table;
}

} // namespace

bool isShapePoint(const SearchPosition& position, MovePoint p) {
    if (position.baseAt(p) != 0) return false;
    // An empty point is on the board, so its eight neighbours are on the board or its border.
    const flat::Board& base = position.baseCells();
    const flat::Geometry& g = position.geometry();
    const int centre = g.cell(p.column, p.row);
    unsigned key = 0;
    for (int k = 0; k < 8; ++k) {
        const int q = centre + (kOrder[k][1] - 1) * g.stride + (kOrder[k][0] - 1);
        key |= static_cast<unsigned>(cellOf(base[q])) << (2 * k);
    }
    return shapeTable().test(key);
}

} // namespace quelda::mcts
