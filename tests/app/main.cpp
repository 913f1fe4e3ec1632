// The window tests need a QApplication; they run on the offscreen platform, with the framework
// speaking Chinese as in the program, on a screen large enough for the window at its own size.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/framework_language.h"

namespace {

// The offscreen platform's own screen (800 x 600) would scale the window down.
std::string largeOffscreenScreen() {
    const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                         ("quelda-app-test-screen-" + std::to_string(::getpid()) +
                                          ".json");
    std::ofstream(config) << R"({"screens": [{"name": "test", "x": 0, "y": 0,)"
                          << R"( "width": 1920, "height": 1200}]})";
    return config.string();
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    std::string screenConfig;
    if (platform.isEmpty() || platform == "offscreen") {
        screenConfig = largeOffscreenScreen();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screenConfig.c_str());
    }
    quelda::ChineseSessionLocale chineseLocale;
    QApplication app(argc, argv);
    if (!screenConfig.empty()) std::filesystem::remove(screenConfig);   // read by now
    chineseLocale.restore();
    quelda::useChineseFrameworkTexts(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
