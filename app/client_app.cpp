#include "client_app.h"

#include "client_doc.h"
#include "client_view.h"
#include "command_ids.h"
#include "file_commands.h"
#include "file_drop.h"
#include "help_window.h"
#include "main_frame.h"

namespace quelda {

CClientApp::CClientApp()
    : doc_(std::make_unique<CClientDoc>()),
      frame_(std::make_unique<CMainFrame>(*doc_)) {
    new FileDrop(*frame_);   // a child of the frame
    frame_->setCommandHandler(cmd::kAppAbout, [this] { onAbout(); });
    frame_->setCommandHandler(cmd::kHelpDocument, [this] { onHelpDocument(); });
}

// The window goes first: its view stops the engine while the document still exists.
CClientApp::~CClientApp() { frame_.reset(); }

bool CClientApp::start(const QStringList& arguments) {
    bool started = true;
    if (arguments.size() < 2) {
        doc_->newGame();
        frame_->view().update();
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
    if (!helpWindow_) helpWindow_ = new HelpWindow(frame_.get());
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

} // namespace quelda
