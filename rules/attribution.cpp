// Attribution of mystic stones: each group of mystic stones sides with the colour that has more
// adjacent strings with an eye region; a tie is broken by the adjacent strings without one.

#include <cassert>

#include "eye_regions.h"
#include "game_model.h"
#include "string_index.h"

namespace quelda {

namespace {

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
    scratchBoard.resetForBoard(boardSize);
    detail::CellMask mystic{};
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            scratchBoard.set(c, r, holoBoard.at(c, r));
            if (BoardPlane::inGrid(c, r)) mystic[c * kGridSize + r] = holoBoard.at(c, r) == kMysticHolo;
        }
    // The list that adding the 7s one by one in this scan gives.
    detail::buildStringsInScanOrder(scratchStrings, scratchBoard, boardSize, kEmpty, mystic);
    if (scratchStrings.empty()) return;

    detail::StringOwners holoOwners;
    const bool partition = holoOwners.build(holoStrings, holoBoard);
    assert(partition && "every placement and removal keeps holoStrings a partition of holoBoard");
    (void)partition;
    // Whether each holographic string has an eye region, worked out per colour when first needed.
    std::vector<uint8_t> eye(holoStrings.size(), 0);
    bool eyesKnown[2] = {false, false};
    auto hasEye = [&](int string, int colour) {
        bool& known = eyesKnown[colour == kBlack ? 0 : 1];
        if (!known) {
            detail::markEyeStrings(holoBoard, boardSize, colour, holoOwners, eye);
            known = true;
        }
        return eye[string] != 0;
    };

    // Each adjacent string counts once per mystic string: strings are marked with the number of
    // the mystic string that counted them.
    std::vector<int> countedFor(holoStrings.size(), -1);
    for (size_t m = 0; m < scratchStrings.size(); ++m) {
        int b1 = 0, b0 = 0, w1 = 0, w0 = 0;
        for (const MovePoint p : scratchStrings[m].points)
            for (const MovePoint n : neighboursOf(p)) {
                const int v = holoBoard.at(n);
                if (v != kBlack && v != kWhite) continue;
                const int s = holoOwners.at(n);
                if (s < 0 || countedFor[s] == static_cast<int>(m)) continue;
                // A black neighbour counts for a black string, a white one for a white string.
                if (holoBoard.at(holoStrings[s].points.front()) != v) continue;
                countedFor[s] = static_cast<int>(m);
                if (v == kBlack)
                    ++(hasEye(s, kBlack) ? b1 : b0);
                else
                    ++(hasEye(s, kWhite) ? w1 : w0);
            }
        const Attribution a = decide(b1, w1, b0, w0);
        for (const MovePoint p : scratchStrings[m].points) {
            baseBoard.set(p, a.base);
            displayBoard.set(p, a.display);
        }
    }
}

bool GameModel::hasEyeRegion(const StoneString& string) const {
    if (string.points.empty()) return false;
    const int k = holoBoard.at(string.points.front());
    if (k != kBlack && k != kWhite) return false;
    detail::StringOwners holoOwners;
    if (!holoOwners.build(holoStrings, holoBoard)) return false;
    const int index = holoOwners.at(string.points.front());
    if (index < 0 || holoStrings[index].points != string.points) return false;   // not one of holoStrings
    std::vector<uint8_t> eye(holoStrings.size(), 0);
    detail::markEyeStrings(holoBoard, boardSize, k, holoOwners, eye);
    return eye[index] != 0;
}

} // namespace quelda
