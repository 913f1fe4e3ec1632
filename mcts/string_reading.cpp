/*
 * Answers questions about strings from the lists the position keeps, without walking over the
 * stones, so playouts and priors can ask them at many points.
 */
#include "mcts/string_reading.h"

#include <algorithm>

namespace quelda::mcts {

StringReading readString(const SearchPosition& position, MovePoint p, int enough) {
    StringReading reading;
    reading.colour = position.baseAt(p);
    // An empty or rim point returns the defaults: size 0, no liberties, anchor -1.
    if (reading.colour == 0 || reading.colour == kRim) return reading;
    const int string = position.stringAt(p);
    reading.anchor = string;
    reading.size = position.stringSize(string);
    // With `enough` 2, a string of five liberties reads 2, and a reading of 1 means exactly one.
    reading.liberties = std::min(position.stringLiberties(string), enough);
    if (reading.liberties > 0) reading.liberty = position.stringLiberty(string);
    return reading;
}

PointTactics readTactics(const SearchPosition& position, MovePoint p, int player) {
    PointTactics tactics;
    MovePoint around[4];
    neighbours(p, around);
    int freeAround = 0;
    bool joinsSafeString = false;
    int seen[4];
    int countedStrings = 0;
    for (const MovePoint n : around) {
        const int code = position.baseAt(n);
        if (code == 0) {
            ++freeAround;
            continue;
        }
        if (code != player && code != -player) continue;
        // A string met twice around the point is counted once.
        const int string = position.stringAt(n);
        // Otherwise a string of five stones in atari touching `p` on two sides would count as ten
        // rescued.
        if (std::find(seen, seen + countedStrings, string) != seen + countedStrings) continue;
        seen[countedStrings++] = string;
        const int liberties = position.stringLiberties(string);
        if (code == -player && liberties == 1) tactics.captures += position.stringSize(string);
        if (code == player) {
            if (liberties == 1)
                tactics.rescued += position.stringSize(string);
            else
                joinsSafeString = true;
        }
    }
    // An own string in atari adds no liberty, since its last one is `p` itself, so the empty
    // neighbours are all that is left to count. A capture or an own neighbour with two or more
    // liberties clears the flag by itself.
    tactics.selfAtari = tactics.captures == 0 && !joinsSafeString && freeAround <= 1;
    return tactics;
}

} // namespace quelda::mcts
