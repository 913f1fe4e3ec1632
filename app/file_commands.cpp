/*
 * Puts the file dialogs and the save question around the game's file operations. New, board size
 * and Open replace the game, so they first go through saveModified() and stop when it returns
 * false. The work itself is done by GameInPlay, whose FileResult comes back at once or through a
 * callback and ends in showResultMessage(). An empty path from a dialog means that the user
 * cancelled.
 */
#include "app/file_commands.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

#include "play/game_in_play.h"
#include "record/client_doc.h"
#include "record/file_messages.h"

namespace quelda {

namespace {

FileDialogRequest recordDialog(const char* title, const QString& proposedName) {
    FileDialogRequest request;
    request.title = QString::fromUtf8(title);
    request.filters = {QString::fromUtf8(kRecordFilter), QString::fromUtf8(kAllFilesFilter)};
    request.defaultSuffix = QString::fromUtf8(kRecordSuffix);
    request.proposedName = proposedName;
    return request;
}

FileDialogRequest sgfDialog(const char* title) {
    FileDialogRequest request;
    request.title = QString::fromUtf8(title);
    request.filters = {QString::fromUtf8(kSgfFilter)};
    request.defaultSuffix = QString::fromUtf8(kSgfSuffix);
    return request;
}

} // namespace

// A path name is returned unchanged, with its directory and suffix. Without one, the title "Game
// 1" is cut at index 4 and becomes "Game.dvk"; a title with none of the cutting characters is used
// whole.
QString proposedRecordName(const QString& title, const QString& pathName) {
    if (!pathName.isEmpty()) return pathName;
    QString name = title;
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[ #%;/\\\\]")));
    if (cut >= 0) name.truncate(cut);
    return name + QLatin1Char('.') + QString::fromUtf8(kRecordSuffix);
}

// The prompts are held by reference and read at each call, so they may be set after construction.
// The file choosers and askSaveChanges are called without a test and must be set by then; only
// showFileMessage may stay empty. doc_ is bound once, so the game has to keep the same document
// object.
FileCommands::FileCommands(GameInPlay& game, UserPrompts& prompts)
    : game_(game), doc_(game.document()), prompts_(prompts) {}

// Tests the text and not the result's ok flag, because a successful operation can carry a notice
// too.
void FileCommands::showResultMessage(const std::string& message) {
    if (!message.empty() && prompts_.showFileMessage)
        prompts_.showFileMessage(QString::fromStdString(message));
}

bool FileCommands::saveModified() {
    if (!doc_.recordModified()) return true;
    const QString name = doc_.pathName.empty()
                             ? QString::fromStdString(doc_.title)
                             : QFileInfo(QString::fromStdString(doc_.pathName)).fileName();
    const QString text = QString::fromStdString(msg::fillIn(msg::kSavePrompt, "%1",
                                                            name.toStdString()));
    switch (prompts_.askSaveChanges(text)) {
    // Passing on the result means that a failed write, or a cancelled Save As dialog, also keeps
    // the caller from replacing the game.
    case SaveAnswer::Yes: return onFileSave();
    case SaveAnswer::No: return true;
    case SaveAnswer::Cancel: return false;
    }
    return false;
}

void FileCommands::onFileNew() {
    if (!saveModified()) return;
    game_.newGame();
}

void FileCommands::onBoardSize(int size) {
    if (!saveModified()) return;
    game_.setBoardSize(size);
}

void FileCommands::onFileOpen() {
    const QString path = prompts_.chooseFileToOpen(recordDialog(kOpenTitle, QString()));
    if (path.isEmpty()) return;
    openChosenRecord(path);
}

void FileCommands::openChosenRecord(const QString& path) {
    // The game that is open already stays as it is, without a question.
    const QString current = QFileInfo(QString::fromStdString(doc_.pathName)).canonicalFilePath();
    // canonicalFilePath() resolves links, so another path to the same file counts as the open
    // game. It is empty for a file that does not exist, so a game never saved matches nothing.
    if (!current.isEmpty() && QFileInfo(path).canonicalFilePath() == current) return;
    if (!saveModified()) return;
    // The callback holds this pointer and may run after the function has returned, so this object
    // must outlive the reading.
    game_.startOpeningRecord(path.toStdString(),
                             [this](const FileResult& result) { showResultMessage(result.message); });
}

bool FileCommands::openRecordFile(const QString& path) { return openRecordFile(path.toStdString()); }

// Asks no save question, so it suits start-up, when there is no game to lose.
bool FileCommands::openRecordFile(const std::string& path) {
    const FileResult result = game_.openRecord(path);
    showResultMessage(result.message);
    return result.ok;
}

bool FileCommands::saveTo(const std::string& path) {
    const FileResult result = game_.saveRecord(path);
    showResultMessage(result.message);
    return result.ok;
}

bool FileCommands::onFileSave() {
    // A file that went away or became read-only is saved under a name the user picks. The path
    // is checked as its bytes: it need not be UTF-8.
    const std::string& path = doc_.pathName;
    if (path.empty() || ::access(path.c_str(), W_OK) != 0) return onFileSaveAs();
    return saveTo(path);
}

bool FileCommands::onFileSaveAs() {
    const QString proposed = proposedRecordName(QString::fromStdString(doc_.title),
                                                QString::fromStdString(doc_.pathName));
    const QString path = prompts_.chooseFileToSave(recordDialog(kSaveAsTitle, proposed));
    // Cancelling counts as not saved, which saveModified() relies on.
    if (path.isEmpty()) return false;
    return saveTo(path.toStdString());
}

void FileCommands::onImportSgf() {
    const QString path = prompts_.chooseFileToOpen(sgfDialog(kSgfOpenTitle));
    if (path.isEmpty()) return;
    importChosenSgf(path);
}

void FileCommands::importChosenSgf(const QString& path) {
    // The moves join the end of the record; the board stays where it is.
    game_.startImportingSgf(path.toStdString(),
                            [this](const FileResult& result) { showResultMessage(result.message); });
}

void FileCommands::onExportSgf() {
    const QString path = prompts_.chooseFileToSave(sgfDialog(kSgfSaveTitle));
    if (path.isEmpty()) return;
    // Success or failure reaches the user only through the message.
    showResultMessage(game_.exportSgf(path.toStdString()).message);
}

} // namespace quelda
