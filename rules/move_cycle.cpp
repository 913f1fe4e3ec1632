#include "rules/move_cycle.h"

namespace quelda {

namespace {
char printable(long long c) { return (c >= 33 && c <= 126) ? static_cast<char>(c) : '?'; }
} // namespace

int moveEnding(int n) { return ((n % 10) + 10) % 10; }

bool isMysticTurn(int n) {
    const int ending = moveEnding(n);
    return ending == 9 || ending == 0;
}

bool precedesMysticTurn(int n) { return isMysticTurn(n + 1); }

int sideCode(int n) {
    if (isMysticTurn(n)) return 2;
    return (n % 2 != 0) ? kBlack : kWhite;
}

CycleCodes cycleCodes(int n, bool conditionalChangeMode) {
    const int ending = moveEnding(n);
    constexpr CycleCodes black{kBlack, kBlack, kBlack, kLabelBlack};
    constexpr CycleCodes white{kWhite, kWhite, kWhite, kLabelWhite};
    if (ending == 1 || ending == 3 || ending == 5 || ending == 7) return black;
    if (ending == 2 || ending == 4 || ending == 6 || ending == 8) return white;
    if (conditionalChangeMode) return ending == 9 ? black : white;
    return {kMysticBase, kMysticHolo, kMysticBase, kLabelMystic};
}

int passCode(int n) { return cycleCodes(n, false).display; }
const char* passLabel(int n) { return cycleCodes(n, false).label; }

// Kept on purpose: for the off-board points of passes the formula runs past the digits and the
// letters (";j" on 19 x 19).
std::string pointCode(int boardSize, int column, int row) {
    // 64-bit arithmetic: entries read from files may hold any 32-bit value.
    const long long m = (boardSize + 1) / 2;
    const long long c = column < m ? 'a' + (m - 1 - column) : '0' + (column - m);
    const long long r = row <= m ? '0' + (m - row) : 'a' + (row - m - 1);
    return {printable(c), printable(r)};
}

} // namespace quelda
