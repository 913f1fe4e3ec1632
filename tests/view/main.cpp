// Widget tests need a QApplication; they run on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include "res/resources.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    quelda::initResources();   // the tests read the pictures by their resource paths too
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
