#include <QApplication>

#include "client_app.h"
#include "framework_language.h"

int main(int argc, char* argv[]) {
    quelda::ChineseSessionLocale chineseLocale;
    QApplication application(argc, argv);
    chineseLocale.restore();
    QApplication::setApplicationName(QStringLiteral("Quelda"));
    quelda::useChineseFrameworkTexts(application);

    quelda::CClientApp app;
    if (!app.start(QApplication::arguments())) return 1;
    app.showWindow();
    return QApplication::exec();
}
