#pragma once
// The ten-move navigation commands on a bare document: the one-move step ten times, stopping at
// the first that fails. The game in play runs its own loop, repainting between the steps.

#include "record/client_doc.h"

namespace quelda::test {

inline constexpr int kTenMoves = 10;

inline FileResult stepBackTen(CClientDoc& doc) {
    for (int i = 0; i < kTenMoves; ++i)
        if (FileResult r = doc.stepBack(); !r.ok) return r;
    return {};
}

inline FileResult stepForwardTen(CClientDoc& doc) {
    for (int i = 0; i < kTenMoves; ++i)
        if (FileResult r = doc.stepForward(); !r.ok) return r;
    return {};
}

} // namespace quelda::test
