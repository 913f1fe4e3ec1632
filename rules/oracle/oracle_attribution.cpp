// Attribution of mystic stones: each group of mystic stones sides with the colour that has more
// adjacent strings with an eye region; a tie is broken by the adjacent strings without one.

#include "oracle_game_model.h"
#include "oracle_strings.h"

namespace quelda::oracle {

namespace {

bool holdsAny(const StoneString& string, const std::vector<MovePoint>& points) {
    for (const MovePoint p : points)
        if (string.contains(p)) return true;
    return false;
}

struct Attribution {
    int base;
    int display;
};

Attribution decide(int b1, int w1, int b0, int w0) {
    constexpr Attribution nobody{kMysticBase, kMysticBase};
    constexpr Attribution black{kBlack, kDisplayMysticBlack};
    constexpr Attribution white{kWhite, kDisplayMysticWhite};
    if (b1 + w1 == 0) return nobody;
    if (b1 > w1) return black;
    if (w1 > b1) return white;
    if (b0 > w0) return black;
    if (w0 > b0) return white;
    return nobody;
}

} // namespace

void GameModel::resolveMysticStones() {
    // Group the mystic stones of the holographic board on the scratch plane. The whole scratch
    // plane is reset so that nothing a larger board left there can join a group.
    scratchStrings.clear();
    scratchBoard.resetForBoard(boardSize);
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            scratchBoard.set(c, r, holoBoard.at(c, r));
            if (holoBoard.at(c, r) == kMysticHolo) oracle::addStoneToStrings(scratchStrings, scratchBoard, c, r);
        }

    for (const StoneString& mystic : scratchStrings) {
        std::vector<MovePoint> blackNeighbours;
        std::vector<MovePoint> whiteNeighbours;
        for (const MovePoint p : mystic.points)
            for (const MovePoint n : neighboursOf(p)) {
                if (holoBoard.at(n) == kBlack) blackNeighbours.push_back(n);
                if (holoBoard.at(n) == kWhite) whiteNeighbours.push_back(n);
            }

        int b1 = 0, b0 = 0, w1 = 0, w0 = 0;
        for (const StoneString& string : holoStrings) {
            const int colour = holoBoard.at(string.points.front());
            if (colour == kBlack && holdsAny(string, blackNeighbours))
                ++(hasEyeRegion(string) ? b1 : b0);
            else if (colour == kWhite && holdsAny(string, whiteNeighbours))
                ++(hasEyeRegion(string) ? w1 : w0);
        }

        const Attribution a = decide(b1, w1, b0, w0);
        for (const MovePoint p : mystic.points) {
            baseBoard.set(p, a.base);
            displayBoard.set(p, a.display);
        }
    }
}

bool GameModel::hasEyeRegion(const StoneString& string) const {
    if (string.points.empty()) return false;
    const int k = holoBoard.at(string.points.front());
    if (k != kBlack && k != kWhite) return false;

    // The open plane of k: empty points and the opponent's stones become one marker, so the
    // regions are the areas bounded by k's stones, mystic stones and the edge.
    const int marker = (k == kBlack) ? 8 : 9;
    BoardPlane open;   // rim everywhere to start with
    StringList regions;
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int v = holoBoard.at(c, r);
            const bool isOpen = (v == kEmpty || v == -k);
            open.set(c, r, isOpen ? marker : v);
            if (isOpen) oracle::addStoneToStrings(regions, open, c, r);
        }
    // The zeros of the open plane are now exactly the points of the string.
    for (const MovePoint p : string.points) open.set(p, kEmpty);

    std::vector<MovePoint> otherOwnStones;
    for (const StoneString& region : regions) {
        if (oracle::countLiberties(open, region) == 0) continue;                 // does not touch S
        if (oracle::collectAdjacent(open, region, k, otherOwnStones) != 0) continue;   // touches another k
        int opponents = 0, empties = 0;
        for (const MovePoint p : region.points) {
            if (holoBoard.at(p) == -k) ++opponents;
            if (holoBoard.at(p) == kEmpty) ++empties;
        }
        if (opponents == 0) return true;
        if (empties == 0) continue;
        bool anyInner = false;
        bool innerAllOpponents = true;
        for (const MovePoint p : region.points) {
            bool touchesString = false;
            for (const MovePoint n : neighboursOf(p))
                if (open.at(n) == kEmpty) touchesString = true;
            if (touchesString) continue;
            anyInner = true;
            if (holoBoard.at(p) != -k) innerAllOpponents = false;
        }
        if (!anyInner || innerAllOpponents) return true;
    }
    return false;
}

} // namespace quelda::oracle
