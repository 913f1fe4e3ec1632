/*
 * Converts between board points and GTP vertex text. Rows count from the top here and from the
 * bottom in a vertex, so both directions flip them with the same board size.
 */
#include "engine/gtp_vertex.h"

#include <cctype>
#include <charconv>

namespace quelda {

namespace {

constexpr int kMaxVertexSize = 25;   // A..Z without I

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::string toVertex(int column, int row, int size) {
    if (size < 1 || size > kMaxVertexSize || !isOnBoard(size, column, row)) return {};
    // Columns 1..8 are A..H; from 9 on the letters start again after the skipped I.
    const char letter = static_cast<char>('A' + column - 1 + (column > 8 ? 1 : 0));
    return letter + std::to_string(size - row + 1);
}

std::optional<MovePoint> parseVertex(std::string_view text, int size) {
    text = trimmed(text);
    if (text.size() < 2 || size < 1 || size > kMaxVertexSize) return std::nullopt;

    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'Z' || letter == 'I') return std::nullopt;
    const int column = letter - 'A' + 1 - (letter > 'I' ? 1 : 0);

    const std::string_view digits = text.substr(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the rest of the text, so "C3x" fails, as does one too large for an int.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // from_chars takes a minus sign, and a hugely negative number would overflow the subtraction
    // below.
    if (!std::isdigit(static_cast<unsigned char>(digits.front()))) return std::nullopt;   // no sign

    // On 19 lines "C3" gives row 17.
    const int row = size + 1 - number;
    if (!isOnBoard(size, column, row)) return std::nullopt;
    return MovePoint{column, row};
}

} // namespace quelda
