/*
 * Keeps the strings of a flat board current as stones come, go and change code. A string's size,
 * liberties and stamp stand at its root's index, while id_ leads from a cell to the root and next_
 * round the ring. Rebuild and recode flood strings from the board; add and remove adjust what is
 * there. The caller writes a new stone on the board before add, but remove clears the board
 * itself.
 */
#include "position/flat_strings.h"

#include <utility>

namespace quelda::flat {

CellMarks& threadMarks() {
    thread_local CellMarks marks;
    return marks;
}

namespace {
bool isStone(int8_t v) { return v != 0 && v != kRim; }
} // namespace

// Only id_ is reset: the other arrays mean nothing for a cell without a string.
void FlatStrings::clear() { id_.fill(-1); }

void FlatStrings::rebuild(const Board& board, const Geometry& g) {
    clear();
    for (int c = g.stride; c < g.cells() - g.stride; ++c)
        if (isStone(board[c]) && id_[c] < 0) flood(board, g, c);
}

void FlatStrings::flood(const Board& board, const Geometry& g, int start) {
    const int8_t v = board[start];
    // A cell gets its id before it is pushed, so none is pushed twice and kMaxCells slots are
    // enough.
    int16_t stack[kMaxCells];
    int top = 0, count = 0;
    stack[top++] = static_cast<int16_t>(start);
    id_[start] = static_cast<int16_t>(start);
    next_[start] = static_cast<int16_t>(start);
    while (top > 0) {
        const int x = stack[--top];
        ++count;
        for (const int y : g.neighbours(x)) {
            if (board[y] != v || id_[y] >= 0) continue;
            id_[y] = static_cast<int16_t>(start);
            next_[y] = next_[start];
            next_[start] = static_cast<int16_t>(y);
            stack[top++] = static_cast<int16_t>(y);
        }
    }
    size_[start] = static_cast<int16_t>(count);
    libs_[start] = static_cast<int16_t>(countLiberties(board, g, start));
    stamp_[start] = 0;
}

void FlatStrings::recode(const Board& board, const Geometry& g, const int16_t* cells, int count) {
    // The strings to flood again: the ones the cells stood in, and the ones of their new code
    // they touch. Their stones leave every string first.
    int16_t loose[kMaxCells];
    int looseCount = 0;
    // Takes a whole string apart: its cells go to the end of loose, then lose their ids. A string
    // met again gives root -1 and is skipped.
    auto dissolve = [&](int root) {
        if (root < 0) return;
        int x = root;
        do {
            loose[looseCount++] = static_cast<int16_t>(x);
            x = next_[x];
        } while (x != root);
        for (int i = looseCount - size_[root]; i < looseCount; ++i) id_[loose[i]] = -1;
    };
    for (int i = 0; i < count; ++i) {
        const int c = cells[i];
        dissolve(id_[c]);
        for (const int y : g.neighbours(c))
            if (board[y] == board[c]) dissolve(id_[y]);
    }
    for (int i = 0; i < looseCount; ++i)
        if (id_[loose[i]] < 0) flood(board, g, loose[i]);
}

int FlatStrings::lastInScan(int root) const {
    int last = root;
    for (int x = next_[root]; x != root; x = next_[x])
        if (x > last) last = x;
    return last;
}

int FlatStrings::countLiberties(const Board& board, const Geometry& g, int root) const {
    CellMarks& marks = threadMarks();
    // This clears the thread's shared marks, so a caller must not be relying on marks of its own
    // there.
    marks.next();
    int count = 0;
    int x = root;
    do {
        for (const int y : g.neighbours(x))
            if (board[y] == 0 && marks.mark(y)) ++count;
        x = next_[x];
    } while (x != root);
    return count;
}

int FlatStrings::merge(int a, int b) {
    // The larger string keeps its root so that fewer cells are relabelled: with sizes 2 and 5, two
    // cells change and the size becomes 7. The liberties are left for add to recount.
    if (size_[a] < size_[b]) std::swap(a, b);
    int x = b;
    do {
        id_[x] = static_cast<int16_t>(a);
        x = next_[x];
    } while (x != b);
    std::swap(next_[a], next_[b]);   // splices the two rings
    size_[a] = static_cast<int16_t>(size_[a] + size_[b]);
    return a;
}

void FlatStrings::addToNeighbourStrings(const Geometry& g, int cell, int liberties) {
    int seen[4];
    int distinct = 0;
    for (const int y : g.neighbours(cell)) {
        const int r = id_[y];
        if (r < 0) continue;
        bool again = false;
        // A string may touch the cell on several sides, yet the cell is only one liberty of it.
        for (int i = 0; i < distinct; ++i) again |= seen[i] == r;
        if (again) continue;
        seen[distinct++] = r;
        libs_[r] = static_cast<int16_t>(libs_[r] + liberties);
    }
}

int FlatStrings::add(const Board& board, const Geometry& g, int cell, uint32_t stamp) {
    const int8_t v = board[cell];
    const auto around = g.neighbours(cell);
    // The cell was a liberty of every string next to it.
    addToNeighbourStrings(g, cell, -1);
    int h = -1;
    bool merged = false;
    for (const int y : around) {
        if (board[y] != v) continue;
        const int r = id_[y];
        if (h < 0) {
            h = r;
        } else if (r != h) {
            h = merge(h, r);
            merged = true;
        }
    }
    if (h < 0) {
        id_[cell] = static_cast<int16_t>(cell);
        next_[cell] = static_cast<int16_t>(cell);
        size_[cell] = 1;
        int libs = 0;
        for (const int y : around) libs += board[y] == 0;
        libs_[cell] = static_cast<int16_t>(libs);
        stamp_[cell] = stamp;
        return cell;
    }
    id_[cell] = static_cast<int16_t>(h);
    next_[cell] = next_[h];
    next_[h] = static_cast<int16_t>(cell);
    ++size_[h];
    stamp_[h] = stamp;
    // Merged strings may have shared liberties, so their counts cannot simply be added up.
    if (merged) {
        libs_[h] = static_cast<int16_t>(countLiberties(board, g, h));
        return h;
    }
    // Joining one string: its new liberties are the empty neighbours it did not touch already.
    for (const int e : around) {
        if (board[e] != 0) continue;
        bool touched = false;
        // The cell already carries h, so without z != cell every empty neighbour would look
        // touched. In the open, a lone stone's 4 liberties drop to 3 when a stone joins it, then
        // gain 3 to make 6.
        for (const int z : g.neighbours(e)) touched |= z != cell && id_[z] == h;
        if (!touched) ++libs_[h];
    }
    return h;
}

int FlatStrings::remove(Board& board, const Geometry& g, int root, int16_t* out) {
    int count = 0;
    int x = root;
    do {
        out[count++] = static_cast<int16_t>(x);
        x = next_[x];
    } while (x != root);
    // The whole string loses its ids before liberties are handed out, or its own cells would be
    // taken for neighbours and gain them.
    for (int i = 0; i < count; ++i) {
        board[out[i]] = 0;
        id_[out[i]] = -1;
    }
    // Each freed cell is one more liberty of every string next to it.
    for (int i = 0; i < count; ++i) addToNeighbourStrings(g, out[i], 1);
    return count;
}

} // namespace quelda::flat
