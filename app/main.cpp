#include <QApplication>

#include <csignal>
#include <iostream>
#include <variant>

#include "app/client_app.h"
#include "app/command_line.h"
#include "app/framework_language.h"
#include "record/leftovers.h"
#include "view/frame_memory.h"

int main(int argc, char* argv[]) {
    // A file-size limit or a full disk must fail the save with its message, not end the program
    // with the game in it.
    std::signal(SIGXFSZ, SIG_IGN);
    // --help, --version and a line that is wrong answer before the window system is asked for:
    // no display needed.
    const auto early = quelda::readCommandLine(argc, argv, quelda::QtOptions::OnTheLine);
    if (const auto* information = std::get_if<quelda::CommandLineInformation>(&early)) {
        std::cout << information->text << std::flush;
        return 0;
    }
    if (const auto* error = std::get_if<quelda::CommandLineError>(&early)) {
        std::cerr << error->text;
        return 2;
    }
    quelda::ChineseSessionLocale chineseLocale;
    quelda::keepBackingStoreInHeap();
    QApplication application(argc, argv);
    chineseLocale.restore();
    // Read again with Qt's own options taken out (and before Qt's texts turn Chinese: the
    // terminal gets English, as for --help); the bytes as given, as QApplication::arguments()
    // would turn a file name that is not UTF-8 into another name.
    const auto request = quelda::readCommandLine(argc, argv);
    if (const auto* error = std::get_if<quelda::CommandLineError>(&request)) {
        std::cerr << error->text;
        return 2;
    }
    // Copies that failed saves kept, once old enough, go; on a worker, never on this thread.
    quelda::startRemovingOldRecoveryCopies();
    QApplication::setApplicationName(QStringLiteral("Quelda"));
    quelda::useChineseFrameworkTexts(application);

    quelda::CClientApp app;
    if (!app.start(std::get<quelda::WindowStart>(request).arguments)) return 1;
    app.showWindow();
    return QApplication::exec();
}
