#include "diagram.h"

namespace quelda::test {

GameModel fromDiagram(const std::vector<std::string>& rows, int movesPlayed) {
    GameModel game(static_cast<int>(rows.size()));
    bool anyMystic = false;
    for (int r = 1; r <= game.boardSize; ++r)
        for (int c = 1; c <= game.boardSize; ++c) {
            const char ch = rows[r - 1][c - 1];
            int holo = kEmpty, base = kEmpty;
            if (ch == 'X') holo = base = kBlack;
            if (ch == 'O') holo = base = kWhite;
            if (ch == 'M') {
                holo = kMysticHolo;
                base = kMysticBase;
                anyMystic = true;
            }
            game.holoBoard.set(c, r, holo);
            game.baseBoard.set(c, r, base);
            game.displayBoard.set(c, r, base);
        }
    for (int c = 1; c <= game.boardSize; ++c)
        for (int r = 1; r <= game.boardSize; ++r)
            if (game.holoBoard.at(c, r) != kEmpty) addStoneToStrings(game.holoStrings, game.holoBoard, c, r);
    if (anyMystic) game.resolveMysticStones();
    game.rebuildBaseStrings();
    game.moveList.assign(movesPlayed, game.singlePassPoint());
    game.moveCount = movesPlayed;
    return game;
}

std::vector<std::string> toDiagram(const GameModel& game) {
    std::vector<std::string> rows;
    for (int r = 1; r <= game.boardSize; ++r) {
        std::string row;
        for (int c = 1; c <= game.boardSize; ++c) {
            switch (game.displayBoard.at(c, r)) {
            case kBlack: row += 'X'; break;
            case kWhite: row += 'O'; break;
            case kMysticBase: row += 'M'; break;
            case kDisplayMysticBlack: row += 'B'; break;
            case kDisplayMysticWhite: row += 'W'; break;
            case kEmpty: row += '.'; break;
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace quelda::test
