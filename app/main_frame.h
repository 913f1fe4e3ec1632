#pragma once
// The main window: fixed title, menu bar, toolbar, status bar and the one board view, with the
// command table that routes every menu item, button and key to its handler and keeps the
// commands' enabled states.

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/file_commands.h"
#include "app/message_pane.h"
#include "app/user_prompts.h"
#include "play/game_phase.h"
#include "play/play_listener.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace quelda {

class CClientDoc;
class CClientView;
class GameInPlay;
class LockIndicators;
class WorkProgress;

inline constexpr const char* kFrameTitle =
    "奥澜围棋Quelda4.1  (别名:苒围棋Dovrik/Pexa/澄岭围棋)打谱及人机对弈软件";
inline constexpr const char* kIdlePrompt = "就绪";
// Shown in place of "就绪" while machine mode is on without an engine: the board takes no clicks.
inline constexpr const char* kEngineMissingPrompt = "GNU Go 未能启动，棋盘不接受落子；再选人机对弈可重试";
// The same when there is no GNU Go to start at all.
inline constexpr const char* kEngineNotInstalledPrompt =
    "没有安装 GNU Go（找不到 gnugo），棋盘不接受落子；安装 gnugo 软件包后再选人机对弈";
// Status bar notice after an SGF import (kBoardSizeFittedNotice after one that took the game to
// another board).
inline constexpr const char* kMovesImportedNotice = "导入SGF：已在棋谱末尾追加%1手";

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(GameInPlay& game, QWidget* parent = nullptr);
    ~CMainFrame() override;

    GameInPlay& game() const { return game_; }
    const CClientDoc& document() const;
    CClientView& view() const { return *view_; }
    FileCommands& fileCommands() { return fileCommands_; }
    // The toolbar of the file, record and number buttons, and that of the play buttons.
    QToolBar* toolBar() const { return toolBar_; }
    QToolBar* playToolBar() const { return playToolBar_; }
    // The message pane: "就绪", a notice or a prompt (shown whole in its tooltip when cut).
    MessagePane* messagePane() const { return messagePane_; }
    // The busy text of the game's phase, where hover texts do not reach.
    QLabel* busyPane() const { return busyPane_; }
    // The pane that names what the next click places.
    QLabel* nextStonePane() const { return nextStonePane_; }
    LockIndicators& lockIndicators() const { return *lockIndicators_; }

    // The questions the window asks; Qt's dialogs unless replaced (tests replace them).
    UserPrompts prompts;

    // The first action of a command: its menu item and toolbar button share it (a command that
    // appears twice in the menus has a second one). nullptr for a command without either.
    QAction* action(int commandId) const;
    // The action that carries a command's keys (they work with the menu bar and toolbar
    // hidden too); nullptr for a command without keys.
    QAction* keyAction(int commandId) const;
    bool isCommandEnabled(int commandId) const;

    // Runs a command as a menu item, button or key would: nothing when it is disabled.
    void runCommand(int commandId);
    // Enables and checks every action by the current state of the game and the window.
    void updateCommandStates();

    // Application commands are the application's; it installs their handlers here.
    void setCommandHandler(int commandId, std::function<void()> handler);

    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHandlers();
    void buildMenus();
    void buildToolBar();
    void buildKeys();
    void buildStatusBar();
    void arrangeToolBars();
    QAction* createAction(int commandId, const QString& text);
    QPrinter& printer();
    void onFilePrint();
    void onFilePrintPreview();
    void onFilePrintSetup();
    void onPhaseChanged(GamePhase phase);
    // Tells the user what a file command did beyond the usual, in place of "就绪".
    void showNotice(const QString& text);
    // Counts the board; the marks and the result stay until the game next changes.
    void onCount();
    // Sizes the window for the screen it is on; `decoration` is what the window manager adds.
    void fitToScreen(QSize decoration);
    // Once shown, the window manager's frame is known: the window shrinks if that frame would
    // leave part of it off the screen.
    void keepFrameOnScreen();

    GameInPlay& game_;
    CClientView* view_ = nullptr;
    FileCommands fileCommands_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* playToolBar_ = nullptr;
    MessagePane* messagePane_ = nullptr;
    QLabel* busyPane_ = nullptr;
    QLabel* nextStonePane_ = nullptr;
    bool shownBefore_ = false;
    QString notice_;
    bool noticeFresh_ = false;   // shown during the change it reports, not yet outlived
    // A note on the opponent heard during its turn: shown once the turn is over, so that the
    // turn's own changes do not take it away before the player has seen it.
    QString opponentNote_;
    LockIndicators* lockIndicators_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<WorkProgress> workProgress_;
    std::map<int, std::vector<QAction*>> actions_;
    std::map<int, QAction*> keyActions_;
    std::map<int, std::function<void()>> handlers_;
    // Commands whose state follows the game rather than the presence of a handler.
    std::map<int, std::function<bool()>> stateRules_;
    // The window was asked to close while the game was busy: it closes once it is idle.
    bool closeWhenIdle_ = false;
    // The save question of this close has been answered.
    bool closeConfirmed_ = false;
};

} // namespace quelda
