#include "client_app.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "client_doc.h"
#include "client_view.h"
#include "command_ids.h"
#include "file_commands.h"
#include "game_in_play.h"
#include "help_document.h"
#include "main_frame.h"

namespace quelda {

CClientApp::CClientApp()
    : game_(std::make_unique<GameInPlay>()), frame_(std::make_unique<CMainFrame>(*game_)) {
    frame_->setCommandHandler(cmd::kAppAbout, [this] { onAbout(); });
    frame_->setCommandHandler(cmd::kHelpDocument, [this] { onHelpDocument(); });
}

// The window goes first: its view stops the engine while the game still exists.
CClientApp::~CClientApp() { frame_.reset(); }

CClientDoc& CClientApp::document() const { return game_->document(); }

bool CClientApp::loadFrameworkTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

bool CClientApp::start(const QStringList& arguments) {
    bool started = true;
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

void CClientApp::onHelpDocument() {
    // Whatever the desktop makes of it, the program says nothing.
    const QUrl page = writeHelpDocument(helpDocumentDirectory());
    if (!page.isEmpty() && frame_->prompts.openUrl) frame_->prompts.openUrl(page);
}

} // namespace quelda
