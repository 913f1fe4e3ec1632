#include "record/sgf.h"

#include <cstdint>

namespace quelda {

namespace {

constexpr char kLetterBase = 96;   // 1 is 'a'
constexpr const char* kLineEnd = "\r\n";
constexpr int kNodesPerLine = 10;

// The low byte of v + 96, computed without overflow for any entry a file may hold.
char coordinateLetter(int32_t v) {
    return static_cast<char>(static_cast<uint8_t>(static_cast<uint32_t>(v) + kLetterBase));
}

// Bytes are taken as signed, so only 'a' (97) up to 127 give a value, 1 to 31; bytes past the
// end of the text never match.
int signedByteAt(std::string_view text, size_t at) {
    return at < text.size() ? static_cast<int>(static_cast<signed char>(text[at])) : 0;
}

bool isScannedValue(int byte) {
    const int v = byte - kLetterBase;
    return v >= 1 && v <= 53;
}

} // namespace

std::string exportSgf(const MoveList& moves, int boardSize) {
    const std::string n = std::to_string(boardSize);
    std::string out = "(;C[" + n + "*" + n + "Quelda/Ostrahn]SZ[" + n + "]" + kLineEnd;
    out.reserve(out.size() + moves.size() * 6 + moves.size() / 5 + 1);
    for (size_t i = 0; i < moves.size(); ++i) {
        const size_t moveNumber = i + 1;
        out += moveNumber % 2 != 0 ? ";B[" : ";W[";
        out += coordinateLetter(moves[i].column);
        out += coordinateLetter(moves[i].row);
        out += ']';
        if (moveNumber % kNodesPerLine == 0) out += kLineEnd;
    }
    out += ')';
    return out;
}

namespace {

// Calls `take` with every entry the scanner finds, in order.
template <class Take>
void scanSgf(std::string_view text, int boardSize, Take&& take) {
    const MovePoint singlePass{boardSize + 2, boardSize + 1};
    for (size_t p = 0; p < text.size(); ++p) {
        if (text[p] != ';') continue;
        const int x = signedByteAt(text, p + 3);
        const int y = signedByteAt(text, p + 4);
        if (isScannedValue(x) && isScannedValue(y)) {
            take(MovePoint{x - kLetterBase, y - kLetterBase});
            p += 5;
        } else if (x == ']' && y == ';') {
            // ";B[];": the empty value of a pass, taken only when the next node follows at once.
            take(singlePass);
            p += 3;
        }
    }
}

} // namespace

int64_t importSgf(std::string_view text, int boardSize, MoveList& moves, int64_t maxEntries) {
    // Counted first, so that a file with too many entries changes nothing and costs no memory.
    int64_t found = 0;
    scanSgf(text, boardSize, [&](MovePoint) { ++found; });
    if (found > maxEntries - static_cast<int64_t>(moves.size())) return -1;
    moves.reserve(moves.size() + static_cast<size_t>(found));
    scanSgf(text, boardSize, [&](MovePoint p) { moves.push_back(p); });
    return found;
}

} // namespace quelda
