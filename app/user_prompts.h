#pragma once
// Every modal question the window asks, behind replaceable functions: the window plugs in Qt's
// dialogs, tests plug in answers so that nothing blocks.

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace quelda {

struct FileDialogRequest {
    QString title;
    QStringList filters;        // "Name (*.ext)", the first one selected
    QString defaultSuffix;      // without the dot
    QString proposedName;       // a file name or a full path; empty for none
    bool confirmOverwrite = true;
};

enum class SaveAnswer { Yes, No, Cancel };

struct UserPrompts {
    // The chosen path, or an empty string for Cancel.
    std::function<QString(const FileDialogRequest&)> chooseFileToOpen;
    std::function<QString(const FileDialogRequest&)> chooseFileToSave;
    // "将改动保存到 %1？" with Yes, No and Cancel.
    std::function<SaveAnswer(const QString& text)> askSaveChanges;
    // A failure of a file command, caption "Quelda", OK button.
    std::function<void(const QString& text)> showFileMessage;
    std::function<void()> showAbout;
    // The print dialog: true to print with the printer as set up.
    std::function<bool(QPrinter& printer)> choosePrinter;
    // The print preview, drawing every page it shows with `paint`.
    std::function<void(QPrinter& printer, const std::function<void(QPrinter&)>& paint)>
        previewPrint;
    std::function<void(QPrinter& printer)> setUpPage;
};

// Qt's dialogs and message boxes, owned by `owner`.
UserPrompts qtUserPrompts(QWidget* owner);

} // namespace quelda
