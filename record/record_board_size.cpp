#include "record/record_board_size.h"

#include <algorithm>

namespace quelda {

namespace {

bool fitsBoard(MovePoint p, int n) {
    const bool onBoard = p.column >= 1 && p.column <= n && p.row >= 1 && p.row <= n;
    // The single pass (N+2, N+1) and a pass of the series up to the eighth move (N+2, N+2).
    const bool pass = p.column == n + 2 && (p.row == n + 1 || p.row == n + 2);
    return onBoard || pass;
}

} // namespace

bool recordFitsBoard(const MoveList& moves, int boardSize) {
    return std::all_of(moves.begin(), moves.end(),
                       [boardSize](MovePoint p) { return fitsBoard(p, boardSize); });
}

int boardSizeForRecord(const MoveList& moves, int currentSize) {
    if (recordFitsBoard(moves, currentSize)) return currentSize;
    for (const int size : kBoardSizes)
        if (recordFitsBoard(moves, size)) return size;
    return currentSize;
}

} // namespace quelda
