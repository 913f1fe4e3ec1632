/*
 * Creates the two opponents, the game and the window, ties them together and decides how the
 * program starts. Commands reach this object through handlers registered with the frame; start()
 * then fills the game, either empty or from a record, and refreshes the command states.
 */
#include "app/client_app.h"

#include "app/command_ids.h"
#include "app/file_commands.h"
#include "app/file_drop.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "engine/gnugo_opponent.h"
#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "record/client_doc.h"
#include "view/client_view.h"

namespace quelda {

CClientApp::CClientApp()
    : opponent_(std::make_unique<GnuGoOpponent>()),
      builtin_(std::make_unique<BuiltinOpponent>()),
      game_(std::make_unique<GameInPlay>(9, opponent_.get())),
      frame_(std::make_unique<CMainFrame>(*game_)) {
    new FileDrop(*frame_);   // a child of the frame
    frame_->setCommandHandler(cmd::kAppAbout, [this] { onAbout(); });
    frame_->setCommandHandler(cmd::kHelpDocument, [this] { onHelpDocument(); });
    // The game gets a bare pointer and owns neither opponent. Both live as long as this object, so
    // switching back and forth is only a change of pointer.
    frame_->setCommandHandler(cmd::kOpponentGnuGo, [this] { game_->chooseOpponent(opponent_.get()); });
    frame_->setCommandHandler(cmd::kOpponentBuiltin, [this] { game_->chooseOpponent(builtin_.get()); });
}

// The window goes first: its view stops the engine while the game still exists.
CClientApp::~CClientApp() { frame_.reset(); }

const CClientDoc& CClientApp::document() const { return game_->document(); }

// toStdString() produces UTF-8.
bool CClientApp::start(const QStringList& arguments) {
    std::vector<std::string> bytes;
    for (const QString& argument : arguments) bytes.push_back(argument.toStdString());
    return start(bytes);
}

bool CClientApp::start(const std::vector<std::string>& arguments) {
    bool started = true;
    // One argument is just the program's name. Names after the second entry are not looked at.
    if (arguments.size() < 2) {
        game_->newGame();
    } else {
        started = frame_->fileCommands().openRecordFile(arguments.at(1));
    }
    frame_->updateCommandStates();
    return started;
}

void CClientApp::showWindow() {
    frame_->showNormal();
    frame_->repaint();
}

void CClientApp::onAbout() {
    if (frame_->prompts.showAbout) frame_->prompts.showAbout();
}

HelpWindow* CClientApp::helpWindow() const { return helpWindow_; }

void CClientApp::onHelpDocument() {
    // The QPointer turns null if the window is deleted, and the next command then makes a new one.
    // Otherwise the same window is brought to the front.
    if (!helpWindow_) helpWindow_ = new HelpWindow(frame_.get());
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

} // namespace quelda
