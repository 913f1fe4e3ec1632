// Attribution of mystic stones: each group of mystic stones sides with the colour that has more
// adjacent strings with an eye region; a tie is broken by the adjacent strings without one.

#include <algorithm>
#include <cassert>
#include <optional>

#include "rules/eye_regions.h"
#include "rules/game_model.h"
#include "rules/mystic_attribution.h"
#include "rules/string_index.h"

namespace quelda {

namespace detail {

namespace {

MysticColour decide(int b1, int w1, int b0, int w0) {
    constexpr MysticColour nobody{kMysticBase, kMysticBase};
    constexpr MysticColour black{kBlack, kDisplayMysticBlack};
    constexpr MysticColour white{kWhite, kDisplayMysticWhite};
    if (b1 + w1 == 0) return nobody;
    if (b1 > w1) return black;
    if (w1 > b1) return white;
    if (b0 > w0) return black;
    if (w0 > b0) return white;
    return nobody;
}

} // namespace

void attributeMysticGroups(const BoardPlane& holoBoard, const StringList& holoStrings, int boardSize,
                           BoardPlane& groupPlane, StringList& groups, std::vector<MysticColour>& colours) {
    // The whole group plane is reset so that nothing a larger board left there can join a group.
    groupPlane.resetForBoard(boardSize);
    groupPlane.copyPointsFrom(holoBoard, boardSize);
    CellMask mystic{};
    const int32_t* holo = holoBoard.cells().data();
    const int last = std::min(boardSize, kGridSize - 2);
    for (int c = 1; c <= last; ++c)
        for (int r = 1; r <= last; ++r) mystic[c * kGridSize + r] = holo[c * kGridSize + r] == kMysticHolo;
    // The list that adding the 7s one by one in this scan gives.
    buildStringsInScanOrder(groups, groupPlane, boardSize, kEmpty, mystic);
    colours.clear();
    if (groups.empty()) return;

    StringOwners holoOwners;
    const bool partition = holoOwners.build(holoStrings, holoBoard);
    assert(partition && "every placement and removal keeps holoStrings a partition of holoBoard");
    (void)partition;
    // Whether each holographic string has an eye region, searched for when first needed.
    enum : uint8_t { kUnknown, kNoEye, kEye };
    thread_local std::vector<uint8_t> eye;
    eye.assign(holoStrings.size(), kUnknown);
    std::optional<EyeRegionSearch> searches[2];
    auto hasEye = [&](int string, int colour) {
        if (eye[string] == kUnknown) {
            auto& search = searches[colour == kBlack ? 0 : 1];
            if (!search) search.emplace(holoBoard, boardSize, colour, holoOwners);
            eye[string] = search->hasEye(string, holoStrings[string].points) ? kEye : kNoEye;
        }
        return eye[string] == kEye;
    };

    // Each adjacent string counts once per mystic group: strings are marked with the number of
    // the group that counted them.
    thread_local std::vector<int> countedFor;
    countedFor.assign(holoStrings.size(), -1);
    colours.reserve(groups.size());
    for (size_t m = 0; m < groups.size(); ++m) {
        int b1 = 0, b0 = 0, w1 = 0, w0 = 0;
        for (const MovePoint p : groups[m].points)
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
        colours.push_back(decide(b1, w1, b0, w0));
    }
}

} // namespace detail

void GameModel::resolveMysticStones(std::vector<MovePoint>* recoloured) {
    // Only the base and display boards change: the colours are decided on the holographic board.
    thread_local std::vector<detail::MysticColour> colours;
    detail::attributeMysticGroups(holoBoard_, holoStrings_, boardSize_, scratchBoard_, scratchStrings_, colours);
    for (size_t m = 0; m < scratchStrings_.size(); ++m)
        for (const MovePoint p : scratchStrings_[m].points) {
            if (recoloured && baseBoard_.at(p) != colours[m].base) recoloured->push_back(p);
            baseBoard_.set(p, colours[m].base);
            displayBoard_.set(p, colours[m].display);
        }
}

bool GameModel::hasEyeRegion(const StoneString& string) const {
    if (string.points.empty()) return false;
    const int colour = holoBoard_.at(string.points.front());
    if (colour != kBlack && colour != kWhite) return false;
    detail::StringOwners holoOwners;
    if (!holoOwners.build(holoStrings_, holoBoard_)) return false;
    const int index = holoOwners.at(string.points.front());
    if (index < 0 || holoStrings_[index].points != string.points) return false;   // not one of holoStrings
    return detail::EyeRegionSearch(holoBoard_, boardSize_, colour, holoOwners).hasEye(index, string.points);
}

} // namespace quelda
