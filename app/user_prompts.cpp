/*
 * Builds the set of modal questions out of Qt dialogs, one lambda for each. A call creates its
 * dialog on the stack, blocks in exec until the user answers, and hands back a plain value or
 * leaves the result in the caller's QPrinter. The lambdas hold only the raw owner pointer, so the
 * owner must outlive every call made through them.
 */
#include "app/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/about_box.h"

namespace quelda {

namespace {

const QString kCaption = QStringLiteral("Quelda");

// Both file questions end here; the mode decides whether the file must already exist. Cancel gives
// an empty string.
QString runFileDialog(QWidget* owner, const FileDialogRequest& request,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, request.title);
    // Qt's own dialog, in Chinese like the rest of the window; a desktop's native one speaks
    // the session's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // Added when the typed name has no extension: with "sgf", "game" comes back as "game.sgf".
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Qt's option is the negative one, so confirmOverwrite is inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

UserPrompts qtUserPrompts(QWidget* owner) {
    UserPrompts prompts;
    prompts.chooseFileToOpen = [owner](const FileDialogRequest& request) {
        return runFileDialog(owner, request, QFileDialog::AcceptOpen);
    };
    prompts.chooseFileToSave = [owner](const FileDialogRequest& request) {
        return runFileDialog(owner, request, QFileDialog::AcceptSave);
    };
    prompts.askSaveChanges = [owner](const QString& text) {
        QMessageBox box(QMessageBox::Question, kCaption, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
        box.setDefaultButton(QMessageBox::Yes);
        switch (box.exec()) {
        case QMessageBox::Yes: return SaveAnswer::Yes;
        case QMessageBox::No: return SaveAnswer::No;
        // Escape and the close button also arrive here, as Cancel, so dismissing the box never
        // counts as No.
        default: return SaveAnswer::Cancel;
        }
    };
    prompts.showFileMessage = [owner](const QString& text) {
        QMessageBox box(QMessageBox::Warning, kCaption, text, QMessageBox::Ok, owner);
        box.exec();
    };
    prompts.showAbout = [owner] {
        AboutBox box(owner);
        box.exec();
    };
    prompts.choosePrinter = [owner](QPrinter& printer) {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    };
    prompts.previewPrint = [owner](QPrinter& printer,
                                   const std::function<void(QPrinter&)>& paint) {
        QPrintPreviewDialog dialog(&printer, owner);
        // The preview may ask for painting repeatedly while exec runs; capturing paint by
        // reference holds because exec returns before this call ends.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                         [&paint](QPrinter* target) { paint(*target); });
        dialog.exec();
    };
    prompts.setUpPage = [owner](QPrinter& printer) {
        QPageSetupDialog dialog(&printer, owner);
        dialog.exec();
    };
    return prompts;
}

} // namespace quelda
