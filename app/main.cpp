#include <QApplication>

#include <csignal>
#include <string>
#include <vector>

#include "client_app.h"
#include "framework_language.h"

int main(int argc, char* argv[]) {
    // A file-size limit or a full disk must fail the save with its message, not end the program
    // with the game in it.
    std::signal(SIGXFSZ, SIG_IGN);
    quelda::ChineseSessionLocale chineseLocale;
    QApplication application(argc, argv);
    chineseLocale.restore();
    QApplication::setApplicationName(QStringLiteral("Quelda"));
    quelda::useChineseFrameworkTexts(application);

    // The bytes as given, Qt's own options already taken out: QApplication::arguments() would
    // turn a file name that is not UTF-8 into another name.
    const std::vector<std::string> arguments(argv, argv + argc);
    quelda::CClientApp app;
    if (!app.start(arguments)) return 1;
    app.showWindow();
    return QApplication::exec();
}
