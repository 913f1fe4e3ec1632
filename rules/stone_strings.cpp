#include "rules/stone_strings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quelda {

namespace {
int cellIndex(MovePoint p) { return p.column * kGridSize + p.row; }
} // namespace

int findStringIndex(const StringList& list, MovePoint p) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].contains(p)) return static_cast<int>(i);
    return -1;
}

void addStoneToStrings(StringList& list, const BoardPlane& plane, int column, int row) {
    const MovePoint stone{column, row};
    const int value = plane.at(stone);
    const auto neighbours = neighboursOf(stone);

    int first = -1;   // index in neighbour order of the first equal neighbour F
    for (int i = 0; i < 4; ++i) {
        if (plane.at(neighbours[i]) == value) {
            first = i;
            break;
        }
    }
    if (first < 0) {
        list.push_back(StoneString{{stone}});
        return;
    }

    int home = findStringIndex(list, neighbours[first]);
    if (home < 0) {
        // F's stone has no string (the caller's list lags behind its plane): the new stone
        // starts one, and still absorbs the strings of its later equal neighbours.
        list.push_back(StoneString{{stone}});
        home = static_cast<int>(list.size()) - 1;
    } else {
        list[home].points.push_back(stone);
    }

    for (int i = first + 1; i < 4; ++i) {
        if (plane.at(neighbours[i]) != value) continue;
        const int other = findStringIndex(list, neighbours[i]);
        if (other < 0 || other == home) continue;
        auto& target = list[home].points;
        target.insert(target.end(), list[other].points.begin(), list[other].points.end());
        list.erase(list.begin() + other);
        if (other < home) --home;
    }

    if (home != static_cast<int>(list.size()) - 1)
        std::rotate(list.begin() + home, list.begin() + home + 1, list.end());
}

void moveStringToTail(StringList& list, int column, int row) {
    const int index = findStringIndex(list, {column, row});
    if (index < 0 || index == static_cast<int>(list.size()) - 1) return;
    std::rotate(list.begin() + index, list.begin() + index + 1, list.end());
}

bool hasLiberty(const BoardPlane& plane, const StoneString& string) {
    const int32_t* cell = plane.cells().data();
    for (const MovePoint p : string.points) {
        // Inside the rim all four neighbours lie in the grid and can be read straight away.
        if (p.column < 1 || p.column > kGridSize - 2 || p.row < 1 || p.row > kGridSize - 2) {
            for (const MovePoint n : neighboursOf(p))
                if (plane.at(n) == kEmpty) return true;
            continue;
        }
        const int at = cellIndex(p);
        if (cell[at - kGridSize] == kEmpty || cell[at + kGridSize] == kEmpty || cell[at - 1] == kEmpty ||
            cell[at + 1] == kEmpty)
            return true;
    }
    return false;
}

int countLiberties(const BoardPlane& plane, const StoneString& string) {
    // A cell counts once: it is marked with the number of this count instead of clearing a
    // whole array of marks for every string.
    thread_local std::array<uint32_t, kGridSize * kGridSize> countedIn{};
    thread_local uint32_t countNumber = 0;
    if (++countNumber == 0) {
        countedIn.fill(0);
        countNumber = 1;
    }
    int liberties = 0;
    for (const MovePoint p : string.points) {
        for (const MovePoint n : neighboursOf(p)) {
            // Only cells inside the grid can hold 0.
            if (plane.at(n) != kEmpty) continue;
            uint32_t& mark = countedIn[cellIndex(n)];
            if (mark == countNumber) continue;
            mark = countNumber;
            ++liberties;
        }
    }
    return liberties;
}

} // namespace quelda
