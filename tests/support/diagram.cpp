/*
 * Turns rows of text into a game and a game back into rows. Building edits a copy of a new game's
 * position and installs it whole; mystic colours and base strings are settled only after that,
 * because those steps work on the installed game. The way back reads the display board, so an M
 * put in may come out as B or W.
 */
#include "tests/support/diagram.h"

namespace quelda::test {

GameModel fromDiagram(const std::vector<std::string>& rows, int movesPlayed) {
    GameModel game(static_cast<int>(rows.size()));
    GamePosition position = game.position();
    const int n = position.boardSize;
    bool anyMystic = false;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            // Text counts from 0 and points from 1, so the first character of the first row is
            // point (1, 1). Each row needs at least n characters, since the index is unchecked.
            // Characters other than X, O and M leave the point empty.
            const char ch = rows[r - 1][c - 1];
            int holo = kEmpty, base = kEmpty;
            if (ch == 'X') holo = base = kBlack;
            if (ch == 'O') holo = base = kWhite;
            if (ch == 'M') {
                holo = kMysticHolo;
                base = kMysticBase;
                anyMystic = true;
            }
            position.holoBoard.set(c, r, holo);
            position.baseBoard.set(c, r, base);
            position.displayBoard.set(c, r, base);
        }
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (position.holoBoard.at(c, r) != kEmpty) addStoneToStrings(position.holoStrings, position.holoBoard, c, r);
    position.moveList.assign(movesPlayed, game.singlePassPoint());
    position.moveCount = movesPlayed;
    game.installPosition(std::move(position));
    // The colours and the base strings as the rules settle them.
    if (anyMystic) game.resolveMysticStones();
    game.rebuildBaseStrings();
    return game;
}

std::vector<std::string> toDiagram(const GameModel& game) {
    std::vector<std::string> rows;
    for (int r = 1; r <= game.boardSize(); ++r) {
        std::string row;
        for (int c = 1; c <= game.boardSize(); ++c) {
            switch (game.displayBoard().at(c, r)) {
            case kBlack: row += 'X'; break;
            case kWhite: row += 'O'; break;
            case kMysticBase: row += 'M'; break;
            case kDisplayMysticBlack: row += 'B'; break;
            case kDisplayMysticWhite: row += 'W'; break;
            case kEmpty: row += '.'; break;
            // An unexpected plane value still takes one character, so the columns stay aligned.
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace quelda::test
