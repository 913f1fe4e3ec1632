// Attribution of the mystic stones, with the eye-region test asked afresh for every adjacent
// string of every mystic group.

#include "reference/literal_game_model.h"
#include "reference/literal_strings.h"

namespace quelda::reference {

namespace {

bool holdsOneOf(const StoneString& string, const std::vector<MovePoint>& points) {
    for (const MovePoint p : string.points)
        for (const MovePoint q : points)
            if (p == q) return true;
    return false;
}

} // namespace

void LiteralGameModel::resolveMysticStones() {
    // The mystic groups, on the scratch plane. The whole plane is set up for this board, so that
    // nothing a larger board left beyond its edge joins a group.
    scratchStrings.clear();
    scratchBoard.resetForBoard(boardSize);
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            scratchBoard.set(c, r, holoBoard.at(c, r));
            if (scratchBoard.at(c, r) == kMysticHolo) addStone(scratchStrings, scratchBoard, {c, r});
        }

    for (const StoneString& group : scratchStrings) {
        std::vector<MovePoint> nextToBlack, nextToWhite;
        for (const MovePoint p : group.points)
            for (const MovePoint n : neighboursOf(p)) {
                if (holoBoard.at(n) == kBlack) nextToBlack.push_back(n);
                if (holoBoard.at(n) == kWhite) nextToWhite.push_back(n);
            }

        int blackEyed = 0, blackPlain = 0, whiteEyed = 0, whitePlain = 0;
        for (const StoneString& string : holoStrings) {
            const int colour = holoBoard.at(string.points.front());
            if (colour == kBlack && holdsOneOf(string, nextToBlack)) {
                if (hasEyeRegion(string)) ++blackEyed; else ++blackPlain;
            } else if (colour == kWhite && holdsOneOf(string, nextToWhite)) {
                if (hasEyeRegion(string)) ++whiteEyed; else ++whitePlain;
            }
        }

        int side = 0;   // 1 black, -1 white, 0 nobody
        if (blackEyed + whiteEyed > 0) {
            if (blackEyed != whiteEyed) side = blackEyed > whiteEyed ? 1 : -1;
            else if (blackPlain != whitePlain) side = blackPlain > whitePlain ? 1 : -1;
        }
        for (const MovePoint p : group.points) {
            baseBoard.set(p, side == 0 ? kMysticBase : side);
            displayBoard.set(p, side == 0 ? kMysticBase : side == 1 ? kDisplayMysticBlack : kDisplayMysticWhite);
        }
    }
}

bool LiteralGameModel::hasEyeRegion(const StoneString& string) const {
    const int own = holoBoard.at(string.points.front());
    if (own != kBlack && own != kWhite) return false;

    // Both open planes are built, as the rule has it; only the one of the string's colour is read.
    BoardPlane openForBlack, openForWhite;   // rim everywhere to start with
    StringList blackRegions, whiteRegions;
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int v = holoBoard.at(c, r);
            openForBlack.set(c, r, (v == kEmpty || v == kWhite) ? 8 : v);
            if (openForBlack.at(c, r) == 8) addStone(blackRegions, openForBlack, {c, r});
            openForWhite.set(c, r, (v == kEmpty || v == kBlack) ? 9 : v);
            if (openForWhite.at(c, r) == 9) addStone(whiteRegions, openForWhite, {c, r});
        }
    BoardPlane& open = own == kBlack ? openForBlack : openForWhite;
    const StringList& regions = own == kBlack ? blackRegions : whiteRegions;
    for (const MovePoint p : string.points) open.set(p, kEmpty);

    for (const StoneString& region : regions) {
        if (liberties(open, region) == 0) continue;                      // does not touch the string
        if (!neighboursHolding(open, region, own).empty()) continue;     // touches another own stone
        int opponents = 0, empties = 0;
        for (const MovePoint p : region.points) {
            opponents += holoBoard.at(p) == -own;
            empties += holoBoard.at(p) == kEmpty;
        }
        if (opponents == 0) return true;
        if (empties == 0) continue;
        std::vector<MovePoint> inner;   // points of the region that touch no stone of the string
        for (const MovePoint p : region.points) {
            bool touches = false;
            for (const MovePoint n : neighboursOf(p)) touches = touches || open.at(n) == kEmpty;
            if (!touches) inner.push_back(p);
        }
        bool innerAllOpponents = true;
        for (const MovePoint p : inner) innerAllOpponents = innerAllOpponents && holoBoard.at(p) == -own;
        if (inner.empty() || innerAllOpponents) return true;
    }
    return false;
}

} // namespace quelda::reference
