#include "client_app.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "client_doc.h"
#include "client_view.h"
#include "command_ids.h"
#include "file_commands.h"
#include "help_document.h"
#include "main_frame.h"

namespace quelda {

CClientApp::CClientApp()
    : doc_(std::make_unique<CClientDoc>()), frame_(std::make_unique<CMainFrame>(*doc_)) {
    frame_->setCommandHandler(cmd::kAppAbout, [this] { onAbout(); });
    frame_->setCommandHandler(cmd::kHelpDocument, [this] { onHelpDocument(); });
}

// The window goes first: its view stops the engine while the document still exists.
CClientApp::~CClientApp() { frame_.reset(); }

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
    std::vector<std::string> bytes;
    for (const QString& argument : arguments) bytes.push_back(argument.toStdString());
    return start(bytes);
}

bool CClientApp::start(const std::vector<std::string>& arguments) {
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

void CClientApp::onHelpDocument() {
    // Whatever the desktop makes of it, the program says nothing.
    const QUrl page = writeHelpDocument(helpDocumentDirectory());
    if (!page.isEmpty() && frame_->prompts.openUrl) frame_->prompts.openUrl(page);
}

} // namespace quelda
