#pragma once
// The document: one game (GameModel) with its record file, title and path, the file commands'
// data side and record navigation. Dialogs and message boxes are the caller's (window or CLI).

#include <string>

#include "game_model.h"

namespace quelda {

// Outcome of a file operation. `message` is the text to show ("" when nothing is shown); in it
// %1 is already replaced by the path as given.
struct FileResult {
    bool ok = true;
    std::string message;
};

class CClientDoc : public GameModel {
public:
    explicit CClientDoc(int boardSize = 9);

    std::string title = "Quelda";
    std::string pathName;   // empty for a game never opened or saved

    // clearGame, path cleared, recordModified cleared, title "Quelda".
    void newGame();

    // Open steps 3 to 5: opening the path already open does nothing; on success the record is
    // loaded at the empty board, path and title set and recordModified cleared.
    FileResult openRecord(const std::string& path);
    // Writes the whole record atomically; on success clears recordModified, sets path and title.
    FileResult saveRecord(const std::string& path);
    FileResult importSgf(const std::string& path);
    FileResult exportSgf(const std::string& path) const;

    // Command state.
    bool canSave() const { return recordModified; }
    bool canGoBack() const { return moveCount != 0; }
    bool canGoForward() const { return moveCount < static_cast<int>(moveList.size()); }

    // Navigation through the record by replay; the record itself never changes.
    void stepBack();
    void stepForward();
    void goToStart();
    void goToEnd();
};

} // namespace quelda
