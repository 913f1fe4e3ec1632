// Strings leaving the board: the capture pass of the base board, the removal at a point, and the
// column-by-column rebuild of the base strings.

#include <algorithm>

#include "reference/literal_game_model.h"
#include "reference/literal_strings.h"

namespace quelda::reference {

void LiteralGameModel::captureOnBase() {
    size_t at = 0;
    while (at < baseStrings.size()) {
        const StoneString& string = baseStrings[at];
        const int colour = baseBoard.at(string.points.front());
        const bool captured = (colour == kBlack || colour == kWhite) && liberties(baseBoard, string) == 0;
        if (captured)
            takeOffBaseString(at);   // the next string moves up to `at`
        else
            ++at;
    }
}

void LiteralGameModel::takeOffBaseString(size_t index) {
    ++captureCount;
    const StoneString gone = baseStrings[index];
    baseStrings.erase(baseStrings.begin() + static_cast<std::ptrdiff_t>(index));

    std::vector<MovePoint> holoGone;   // every point of the holographic strings that went
    for (const MovePoint p : gone.points) {
        for (BoardPlane* plane : {&baseBoard, &holoBoard, &displayBoard}) plane->set(p, kEmpty);
        for (size_t h = stringHolding(holoStrings, p); h < holoStrings.size(); h = stringHolding(holoStrings, p)) {
            holoGone.insert(holoGone.end(), holoStrings[h].points.begin(), holoStrings[h].points.end());
            holoStrings.erase(holoStrings.begin() + static_cast<std::ptrdiff_t>(h));
        }
    }

    // A holographic string can reach beyond the captured base string (a mystic stone just put
    // down and still unattributed). Those stones stay on the board and are added back one by
    // one, column by column, so that the holographic list covers its plane again.
    std::sort(holoGone.begin(), holoGone.end(), [](MovePoint a, MovePoint b) {
        return a.column < b.column || (a.column == b.column && a.row < b.row);
    });
    std::vector<int> standing;
    for (const MovePoint p : holoGone) {
        standing.push_back(holoBoard.at(p));
        holoBoard.set(p, kEmpty);
    }
    for (size_t k = 0; k < holoGone.size(); ++k) {
        if (standing[k] == kEmpty) continue;
        holoBoard.set(holoGone[k], standing[k]);
        addStone(holoStrings, holoBoard, holoGone[k]);
    }
}

void LiteralGameModel::removeStringAt(StringList& list, BoardPlane& plane, MovePoint p) {
    if (plane.at(p) == kEmpty) return;
    for (size_t s = stringHolding(list, p); s < list.size(); s = stringHolding(list, p)) {
        for (const MovePoint q : list[s].points) {
            plane.set(q, kEmpty);
            displayBoard.set(q, kEmpty);
            baseBoard.set(q, kEmpty);
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(s));
    }
}

void LiteralGameModel::rebuildBaseStrings() {
    baseStrings.clear();
    BoardPlane kept = baseBoard;
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) baseBoard.set(c, r, kEmpty);
    for (int c = 1; c <= boardSize; ++c)
        for (int r = 1; r <= boardSize; ++r) {
            const int value = kept.at(c, r);
            baseBoard.set(c, r, value);
            if (value != kEmpty) addStone(baseStrings, baseBoard, {c, r});
        }
}

} // namespace quelda::reference
