/*
 * Runs an application object for one test at a time and stands in for its user. SetUp points the
 * prompt hooks at lambdas that store what was asked and, for files and save questions, take the
 * next entry from a queue, then shows the window and waits for it to become active. A test fills
 * the queues, drives the view or runs commands, and afterwards compares the recorded requests and
 * messages. A derived fixture with its own SetUp calls this one first, since focus and keys need
 * the shown window.
 */
#pragma once
// A shown main window over its own document, with every dialog replaced by a scripted answer
// and a record of what was asked.

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/user_prompts.h"
#include "record/client_doc.h"
#include "record/record_file.h"
#include "view/client_view.h"

namespace quelda::test {

inline const QString kTitle = QString::fromUtf8(
    "奥澜围棋Quelda4.1  (别名:苒围棋Dovrik/Pexa/澄岭围棋)打谱及人机对弈软件");

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        UserPrompts& prompts = frame().prompts;
        prompts.chooseFileToOpen = [this](const FileDialogRequest& request) {
            openRequests.push_back(request);
            return next(filesToOpen);
        };
        prompts.chooseFileToSave = [this](const FileDialogRequest& request) {
            saveRequests.push_back(request);
            return next(filesToSave);
        };
        prompts.askSaveChanges = [this](const QString& text) {
            savePrompts.push_back(text);
            // With no answer scripted the question counts as cancelled, but its text is recorded
            // all the same, so an unexpected question still shows up in savePrompts.
            if (answers.empty()) return SaveAnswer::Cancel;
            const SaveAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        };
        prompts.showFileMessage = [this](const QString& text) { fileMessages.push_back(text); };
        prompts.showAbout = [this] { aboutShown = true; };
        prompts.choosePrinter = [](QPrinter&) { return true; };
        view().messagePresenter = [this](const QString&, const QString& text) {
            ruleMessages.push_back(text);
        };
        // Shortcuts only fire in the active window.
        frame().show();
        frame().activateWindow();
        // Activation arrives as an event from the window system, so the wait runs the event loop
        // until it has come.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    CMainFrame& frame() { return app.frame(); }
    const CClientDoc& doc() { return app.document(); }
    CClientView& view() { return frame().view(); }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Writes a record file of `moves`.
    QString writeRecord(const char* name, const MoveList& moves) const {
        const QString file = path(name);
        const Bytes bytes = encodeRecord(moves);
        QFile out(file);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The file is flushed and closed when `out` goes out of scope, before the
        // caller can use the path.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return file;
    }

    // `count` moves on distinct points of the 9 x 9 board, column by column.
    static MoveList distinctMoves(int count) {
        MoveList moves;
        // Move 0 is (1, 1), move 8 is (1, 9) and move 9 is (2, 1); up to 81 moves stay on the
        // board.
        for (int i = 0; i < count; ++i) moves.push_back({1 + i / 9, 1 + i % 9});
        return moves;
    }

    void click(int column, int row) {
        const int pitch = 60;   // 9 x 9
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(column * pitch, row * pitch));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view(), k, modifiers);
    }
    bool enabled(int commandId) {
        // Refreshes the states first, so that the result reflects the document as it is now. An id
        // without an action counts as disabled.
        frame().updateCommandStates();
        QAction* action = frame().action(commandId);
        return action && action->isEnabled();
    }
    QMenu* menu(const char* title) {
        for (QAction* action : frame().menuBar()->actions())
            if (action->text() == QString::fromUtf8(title)) return action->menu();
        return nullptr;
    }

    static QString next(std::deque<QString>& queue) {
        // An empty queue gives a null string, which is also what Qt's file dialogs return when
        // cancelled.
        if (queue.empty()) return {};
        const QString front = queue.front();
        queue.pop_front();
        return front;
    }

    // Declared before `app`, so the directory is removed only after the application has been
    // destroyed.
    QTemporaryDir dir;
    CClientApp app;

    std::deque<QString> filesToOpen;
    std::deque<QString> filesToSave;
    std::deque<SaveAnswer> answers;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<QString> savePrompts;
    std::vector<QString> fileMessages;
    std::vector<QString> ruleMessages;
    bool aboutShown = false;
};

} // namespace quelda::test
