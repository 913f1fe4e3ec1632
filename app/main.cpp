#include <QApplication>

#include "client_app.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quelda"));
    quelda::CClientApp::loadFrameworkTranslations(application);

    quelda::CClientApp app;
    if (!app.start(QApplication::arguments())) return 1;
    app.showWindow();
    return QApplication::exec();
}
