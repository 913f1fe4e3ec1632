#include "rules/area_count.h"

#include <vector>

namespace quelda {

AreaCount countArea(const BoardPlane& baseBoard, int boardSize, BoardPlane* owners) {
    AreaCount count;
    BoardPlane owner;   // 0 for nobody; regions are written once flooded
    std::vector<uint8_t> seen(kGridSize * kGridSize, 0);
    std::vector<MovePoint> region, stack;
    auto add = [&](int colour, int points) {
        if (colour == kBlack) count.black += points;
        else if (colour == kWhite) count.white += points;
        else count.neutral += points;
    };
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int v = baseBoard.at(c, r);
            if (v != kEmpty) {
                // Nobody's mystic stones count for nobody.
                const int colour = (v == kBlack || v == kWhite) ? v : 0;
                owner.set(c, r, colour);
                add(colour, 1);
                continue;
            }
            if (seen[c * kGridSize + r]) continue;
            // An empty region: the colours of the black and white stones around it decide;
            // the edge and nobody's mystic stones decide nothing.
            bool black = false, white = false;
            region.clear();
            stack.assign(1, MovePoint{c, r});
            seen[c * kGridSize + r] = 1;
            while (!stack.empty()) {
                const MovePoint p = stack.back();
                stack.pop_back();
                region.push_back(p);
                for (const MovePoint n : neighboursOf(p)) {
                    const int nv = baseBoard.at(n);
                    if (nv == kBlack) black = true;
                    if (nv == kWhite) white = true;
                    if (nv != kEmpty || !isOnBoard(boardSize, n.column, n.row)) continue;
                    if (seen[n.column * kGridSize + n.row]) continue;
                    seen[n.column * kGridSize + n.row] = 1;
                    stack.push_back(n);
                }
            }
            const int colour = (black && !white) ? kBlack : (white && !black) ? kWhite : 0;
            for (const MovePoint p : region) owner.set(p, colour);
            add(colour, static_cast<int>(region.size()));
        }
    if (owners) {
        owners->resetForBoard(boardSize);
        owners->copyPointsFrom(owner, boardSize);
    }
    return count;
}

} // namespace quelda
