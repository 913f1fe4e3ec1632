#pragma once
// Expected `show` planes written as board diagrams, top row first, one char per point:
//   .  0     X  1 (black)     O  -1 (white)     2 5 6 7  the mystic-stone codes as they are
// Every cell of the 22 x 22 grid off the board is the rim, 4.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quelda::test {

inline nlohmann::json planeFromRows(const std::vector<std::string>& rows) {
    constexpr int kGrid = 22;
    const int n = static_cast<int>(rows.size());
    nlohmann::json columns = nlohmann::json::array();
    for (int column = 0; column < kGrid; ++column) {
        nlohmann::json cells = nlohmann::json::array();
        for (int row = 0; row < kGrid; ++row) {
            int value = 4;
            if (column >= 1 && column <= n && row >= 1 && row <= n) {
                const char c = rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
                value = c == '.' ? 0 : c == 'X' ? 1 : c == 'O' ? -1 : c - '0';
            }
            cells.push_back(value);
        }
        columns.push_back(std::move(cells));
    }
    return columns;
}

} // namespace quelda::test
