// The window tests need a QApplication; they run on the offscreen platform, with the framework
// speaking Chinese as in the program.
#include <QApplication>

#include <gtest/gtest.h>

#include "framework_language.h"

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    quelda::ChineseSessionLocale chineseLocale;
    QApplication app(argc, argv);
    chineseLocale.restore();
    quelda::useChineseFrameworkTexts(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
