#pragma once
// New, Open, Save, Save As and the SGF commands: the dialogs and the save prompt around the
// document's file operations.

#include <QString>

#include <string>

#include "app/user_prompts.h"

namespace quelda {

class CClientDoc;
class GameInPlay;

inline constexpr const char* kRecordFilter = "Qipu Files(*.dvk)";
inline constexpr const char* kAllFilesFilter = "所有文件 (*.*)";
inline constexpr const char* kRecordSuffix = "dvk";
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kSaveAsTitle = "保存为";
inline constexpr const char* kSgfFilter = "Quelda File (*.sgf)";
inline constexpr const char* kSgfSuffix = "sgf";
inline constexpr const char* kSgfOpenTitle = "打开";
inline constexpr const char* kSgfSaveTitle = "另存为";

// The name the save dialog proposes: the path name, or for a game never saved the title cut at
// its first space, "#", "%", ";", "/" or "\" with ".dvk" appended.
QString proposedRecordName(const QString& title, const QString& pathName);

class FileCommands {
public:
    FileCommands(GameInPlay& game, UserPrompts& prompts);

    void onFileNew();
    void onFileOpen();
    // True when the game was saved; false on failure or Cancel.
    bool onFileSave();
    bool onFileSaveAs();
    void onImportSgf();
    void onExportSgf();
    // Switches to another board, which ends the game: one with unsaved changes asks first, as New
    // does.
    void onBoardSize(int size);

    // What Open and Import SGF do with the file the user chose (in their dialog or by dropping
    // it on the window): the save question comes first when a different record is opened. A
    // large record is read on a worker thread while the game is busy; its message shows once it
    // is in place.
    void openChosenRecord(const QString& path);
    void importChosenSgf(const QString& path);

    // "将改动保存到 %1？" when the game is modified: true to go on, false when the user
    // cancelled or the save failed.
    bool saveModified();
    // Opens a record at the empty board before it returns, showing the failure or notice the
    // document reports (the command line's record, read before the window shows). False when
    // the file could not be opened as a record.
    bool openRecordFile(const QString& path);
    // The same for a path as the system's bytes, which need not be UTF-8.
    bool openRecordFile(const std::string& path);

private:
    bool saveTo(const std::string& path);
    void showResultMessage(const std::string& message);

    GameInPlay& game_;
    const CClientDoc& doc_;   // the game's document, read for names and state
    UserPrompts& prompts_;
};

} // namespace quelda
