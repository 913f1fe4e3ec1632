// Removal of strings without liberties, and of strings by hand.

#include <algorithm>
#include <cassert>

#include "rules/game_model.h"
#include "rules/string_flood.h"
#include "rules/string_index.h"

namespace quelda {

namespace {
bool isBlackOrWhite(int value) { return value == kBlack || value == kWhite; }
} // namespace

void GameModel::captureOnBase() {
    writeOutBaseStrings();
    // Head to tail; after a move the mover's string is last, so what it captures goes first and
    // frees the liberties the mover's string may need.
    size_t i = 0;
    while (i < baseStrings_.size()) {
        const StoneString& string = baseStrings_[i];
        const int colour = baseBoard_.at(string.points.front());
        if (isBlackOrWhite(colour) && !hasLiberty(baseBoard_, string)) {
            removeCapturedString(static_cast<int>(i));
        } else {
            ++i;
        }
    }
}

void GameModel::removeCapturedString(int index) {
    const std::vector<MovePoint> captured = std::move(baseStrings_[index].points);
    baseStrings_.erase(baseStrings_.begin() + index);
    removeCapturedPoints(captured);
}

// Before the move no black or white string was without a liberty (the recipe's promise), so
// only the stone's own string and those next to it can be now. One such string goes whatever
// the order of the list; with more, the order decides which go, and the list is written out.
void GameModel::captureAfterStone(MovePoint stone) {
    detail::StringFlood strings(baseBoard_);
    thread_local std::vector<MovePoint> captive;
    const int captives = strings.withoutLibertyAround(stone, &captive);
    if (captives == 0) return;
    if (captives > 1) {
        captureOnBase();
        return;
    }
    removeCapturedPoints(captive);
    baseRecipe_ = BaseListRecipe::rebuild();   // the settling rebuilds the list before anything reads it
}

// After a capture pass no black or white string is without a liberty; the attribution then
// changes colours only, so a string without one now holds a recoloured point or lies next to one.
bool GameModel::anyCaptureAround(const std::vector<MovePoint>& recoloured) const {
    detail::StringFlood strings(baseBoard_);
    for (const MovePoint c : recoloured)
        if (strings.withoutLibertyAround(c, nullptr) != 0) return true;
    return false;
}

void GameModel::removeCapturedPoints(const std::vector<MovePoint>& captured) {
    ++captureCount_;

    std::vector<MovePoint> holoSurvivors;   // holographic stones whose string went with the capture
    detail::StringOwners holoOwners;
    const bool partition = holoOwners.build(holoStrings_, holoBoard_);
    assert(partition && "every placement and removal keeps holoStrings_ a partition of holoBoard_");
    (void)partition;
    // Every point lies in at most one holographic string: the strings met go, in the order their
    // first captured point comes, and the others keep their order.
    std::vector<uint8_t> going(holoStrings_.size(), 0);
    for (const MovePoint p : captured) {
        baseBoard_.set(p, kEmpty);
        holoBoard_.set(p, kEmpty);
        displayBoard_.set(p, kEmpty);
        const int h = holoOwners.at(p);
        if (h < 0 || going[h]) continue;
        going[h] = 1;
        const auto& points = holoStrings_[h].points;
        holoSurvivors.insert(holoSurvivors.end(), points.begin(), points.end());
    }
    size_t kept = 0;
    for (size_t h = 0; h < holoStrings_.size(); ++h)
        if (!going[h]) {
            if (kept != h) holoStrings_[kept] = std::move(holoStrings_[h]);
            ++kept;
        }
    holoStrings_.resize(kept);
    restoreHoloStringsAround(holoSurvivors);
}

// A holographic mystic string can hold a stone that was not part of the captured base string
// (the mystic stone just placed, still unattributed). Its string was removed with the rest, so
// the stones still standing get their strings back, added in scan order.
void GameModel::restoreHoloStringsAround(const std::vector<MovePoint>& points) {
    std::vector<std::pair<MovePoint, int32_t>> standing;
    for (const MovePoint p : points) {
        const int32_t value = holoBoard_.at(p);
        if (value == kEmpty) continue;
        standing.push_back({p, value});
        holoBoard_.set(p, kEmpty);
    }
    std::sort(standing.begin(), standing.end(), [](const auto& a, const auto& b) {
        return a.first.column != b.first.column ? a.first.column < b.first.column
                                                : a.first.row < b.first.row;
    });
    for (const auto& [p, value] : standing) {
        holoBoard_.set(p, value);
        addStoneToStrings(holoStrings_, holoBoard_, p.column, p.row);
    }
}

void GameModel::removeStringAt(StringList& list, BoardPlane& plane, int column, int row) {
    const MovePoint point{column, row};
    if (plane.at(point) == kEmpty) return;
    for (int i = findStringIndex(list, point); i >= 0; i = findStringIndex(list, point)) {
        for (const MovePoint p : list[i].points) {
            plane.set(p, kEmpty);
            displayBoard_.set(p, kEmpty);
            baseBoard_.set(p, kEmpty);
        }
        list.erase(list.begin() + i);
    }
}

} // namespace quelda
