#include "move_cycle.h"

namespace quelda {

namespace {
char printable(long long c) { return (c >= 33 && c <= 126) ? static_cast<char>(c) : '?'; }
} // namespace

int moveEnding(int n) { return ((n % 10) + 10) % 10; }

bool isMysticTurn(int n) {
    const int r = moveEnding(n);
    return r == 9 || r == 0;
}

int sideCode(int n) {
    if (isMysticTurn(n)) return 2;
    return (n % 2 != 0) ? kBlack : kWhite;
}

CycleCodes cycleCodes(int n, bool conditionalChangeMode) {
    const int r = moveEnding(n);
    if (r == 1 || r == 3 || r == 5 || r == 7) return {kBlack, kBlack, kBlack, kLabelBlack};
    if (r == 2 || r == 4 || r == 6 || r == 8) return {kWhite, kWhite, kWhite, kLabelWhite};
    if (conditionalChangeMode) {
        return r == 9 ? CycleCodes{kBlack, kBlack, kBlack, kLabelBlack}
                      : CycleCodes{kWhite, kWhite, kWhite, kLabelWhite};
    }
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
