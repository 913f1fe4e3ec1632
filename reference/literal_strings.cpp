/*
 * Keeps connected stones as ordered lists of strings, grown and merged by the values on a plane.
 * Positions come from a scan and an erase shifts the later ones, so an index is good only until
 * the list changes. The caller sets a stone on the plane before adding it.
 */
#include "reference/literal_strings.h"

#include <algorithm>

namespace quelda::reference {

size_t stringHolding(const StringList& list, MovePoint p) {
    size_t at = 0;
    while (at < list.size() && !list[at].contains(p)) ++at;
    return at;
}

void addStone(StringList& list, const BoardPlane& plane, MovePoint stone) {
    const int value = plane.at(stone);
    std::vector<MovePoint> alike;
    for (const MovePoint n : neighboursOf(stone))
        if (plane.at(n) == value) alike.push_back(n);

    // The string that takes the stone leaves the list while the others join it, then comes
    // back as its last string.
    StoneString joined;
    const size_t home = alike.empty() ? list.size() : stringHolding(list, alike.front());
    if (home < list.size()) {
        joined = std::move(list[home]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(home));
    }
    joined.points.push_back(stone);
    for (size_t k = 1; k < alike.size(); ++k) {
        // When left and up belong to one string, left has already taken it off the list, so this
        // lookup for up finds nothing and no point is added twice.
        const size_t other = stringHolding(list, alike[k]);
        if (other == list.size()) continue;   // already joined, or held by no string
        for (const MovePoint q : list[other].points) joined.points.push_back(q);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(other));
    }
    list.push_back(std::move(joined));
}

void moveToTail(StringList& list, MovePoint p) {
    const size_t at = stringHolding(list, p);
    // With 3 strings, at 2 (already last) and at 3 (no match) both return here.
    if (at + 1 >= list.size()) return;
    StoneString moving = std::move(list[at]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    list.push_back(std::move(moving));
}

int liberties(const BoardPlane& plane, const StoneString& string) {
    return static_cast<int>(neighboursHolding(plane, string, kEmpty).size());
}

std::vector<MovePoint> neighboursHolding(const BoardPlane& plane, const StoneString& string, int colour) {
    // An empty point touching two stones of the string is listed once, as one liberty.
    std::vector<MovePoint> found;
    for (const MovePoint p : string.points)
        for (const MovePoint n : neighboursOf(p))
            if (plane.at(n) == colour && std::find(found.begin(), found.end(), n) == found.end())
                found.push_back(n);
    return found;
}

} // namespace quelda::reference
