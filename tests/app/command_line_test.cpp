// The window program's command line: help and version, Qt's own options, record names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "generated/quelda_version.h"

namespace quelda::test {
namespace {

CommandLineRequest read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "quelda");
    return readCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(WindowCommandLine, HelpAndVersionAnswerWhateverElseTheLineHolds) {
    const struct {
        std::vector<const char*> arguments;
        std::string start;
    } cases[] = {
        {{"--help"}, "Usage: quelda [options] [RECORD.dvk]\n"},
        {{"game.dvk", "-h"}, "Usage: quelda [options] [RECORD.dvk]\n"},
        {{"--version"}, "quelda " QUELDA_VERSION "\n"},
        // Before the application object takes them, Qt's options are still on the line.
        {{"-platform", "offscreen", "-v"}, "quelda " QUELDA_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const auto request = read(c.arguments);
        const auto* information = std::get_if<CommandLineInformation>(&request);
        ASSERT_NE(information, nullptr) << c.arguments.front();
        EXPECT_EQ(information->text.substr(0, c.start.size()), c.start);
    }
}

TEST(WindowCommandLine, RecordNamesKeepTheirBytesAndUnknownOptionsAreRefused) {
    const struct {
        std::vector<const char*> arguments;
        std::vector<std::string> start;   // empty: refused
    } cases[] = {
        {{}, {"quelda"}},
        {{"caf\xe9 \xff.dvk"}, {"quelda", "caf\xe9 \xff.dvk"}},
        {{"a.dvk", "b.dvk"}, {"quelda", "a.dvk"}},
        {{"--", "--help"}, {"quelda", "--help"}},
        {{"-"}, {"quelda", "-"}},
        {{"--colour"}, {}},
        // A single-dash word is one option, not -s -t -y ... -h: no help for Qt's -stylesheet.
        {{"-stylesheet"}, {}},
    };
    for (const auto& c : cases) {
        const auto request = read(c.arguments);
        const std::string line = c.arguments.empty() ? "" : c.arguments.front();
        if (c.start.empty()) {
            const auto* error = std::get_if<CommandLineError>(&request);
            ASSERT_NE(error, nullptr) << line;
            EXPECT_EQ(error->text.substr(0, 8), "quelda: ");
        } else {
            const auto* start = std::get_if<WindowStart>(&request);
            ASSERT_NE(start, nullptr) << line;
            EXPECT_EQ(start->arguments, c.start);
        }
    }
}

} // namespace
} // namespace quelda::test
