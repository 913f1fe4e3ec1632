// The window program's command line: help and version, Qt's own options, record names.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "generated/quelda_version.h"

namespace quelda::test {
namespace {

// Puts the program name in front, as in a real argv, so the cases list only what a user would
// type. The vector is taken by value, which leaves the case's own list unchanged for the failure
// messages.
CommandLineRequest read(std::vector<const char*> arguments, QtOptions qt = QtOptions::TakenOut) {
    arguments.insert(arguments.begin(), "quelda");
    return readCommandLine(static_cast<int>(arguments.size()), arguments.data(), qt);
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
        // Only the beginning is compared, so the option list below the usage line can change
        // without touching this test.
        EXPECT_EQ(information->text.substr(0, c.start.size()), c.start);
    }
}

// An accepted line always yields at least the program name, which leaves the empty vector free to
// mark a refusal. The bytes e9 and ff are not valid UTF-8 here, so a detour through a decoded
// string would alter the name and fail the comparison. Of two records the first is kept, and after
// "--" even "--help" is a record name.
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
        // The first case has no arguments, and front() on an empty vector is undefined.
        const std::string line = c.arguments.empty() ? "" : c.arguments.front();
        if (c.start.empty()) {
            const auto* error = std::get_if<CommandLineError>(&request);
            ASSERT_NE(error, nullptr) << line;
            // The 8 is the length of "quelda: ", the prefix of the message.
            EXPECT_EQ(error->text.substr(0, 8), "quelda: ");
        } else {
            const auto* start = std::get_if<WindowStart>(&request);
            ASSERT_NE(start, nullptr) << line;
            EXPECT_EQ(start->arguments, c.start);
        }
    }
}

// Here the reader itself has to know which options take a value. In the second case
// "-style=fusion" carries its value in the same word, "-reverse" has none and "-stylesheet"
// consumes "a.qss", so "game.dvk" is left as the record. A wrong count would turn a value into the
// record name or swallow the record.
TEST(WindowCommandLine, BeforeTheApplicationQtsOptionsAreTakenWithTheirValuesAndNoOther) {
    const struct {
        std::vector<const char*> arguments;
        std::vector<std::string> start;   // empty: refused
    } cases[] = {
        {{"-platform", "offscreen", "game.dvk"}, {"quelda", "game.dvk"}},
        {{"-style=fusion", "-reverse", "-stylesheet", "a.qss", "game.dvk"}, {"quelda", "game.dvk"}},
        {{"-display", ":7", "-geometry", "600x600"}, {"quelda"}},
        {{"--bogus"}, {}},
        {{"-platform", "offscreen", "--bogus", "game.dvk"}, {}},
        {{"-stylesheet"}, {}},   // its value is missing
    };
    for (const auto& c : cases) {
        const auto request = read(c.arguments, QtOptions::OnTheLine);
        const std::string line = c.arguments.front();
        if (c.start.empty()) {
            const auto* error = std::get_if<CommandLineError>(&request);
            ASSERT_NE(error, nullptr) << line;
            // The usage is searched for anywhere in the text, since the message need not begin
            // with it.
            EXPECT_NE(error->text.find("Usage: quelda"), std::string::npos) << line;
        } else {
            const auto* start = std::get_if<WindowStart>(&request);
            ASSERT_NE(start, nullptr) << line;
            EXPECT_EQ(start->arguments, c.start) << line;
        }
    }
}

// Starts the built program as a separate process, because the exit status and the choice of output
// stream cannot be seen by calling readCommandLine. The "xcb" case names a platform that needs a
// display, so status 2 shows that the bad option was refused before that platform was started.
TEST(WindowCommandLine, TheProgramAnswersItsOptionsWithoutADisplay) {
    // No display and no platform chosen: the window system would end the program (status 134)
    // if it were asked for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit these from the test run, where a platform such as
    // offscreen may be set, and would then start without a display anyway.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    const struct {
        QStringList arguments;
        int status;
        const char* output;   // begins standard output (status 0) or is in standard error
    } cases[] = {
        {{QStringLiteral("--bogus")}, 2, "Usage: quelda"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-x")}, 2, "Usage: quelda"},
        {{QStringLiteral("--help")}, 0, "Usage: quelda"},
        {{QStringLiteral("--version")}, 0, "quelda " QUELDA_VERSION},
    };
    for (const auto& c : cases) {
        // A new process for each case keeps its output and status apart from those of the case
        // before.
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUELDA_WINDOW_PATH), c.arguments);
        // False when the program did not start or is still running after 20 seconds, for example
        // because it opened a window instead of answering.
        ASSERT_TRUE(program.waitForFinished(20000)) << c.arguments.join(u' ').toStdString();
        // The exit code is meaningful only after a normal exit, so a crash is reported here in its
        // own right.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status) << c.arguments.join(u' ').toStdString();
        const QByteArray text = c.status == 0 ? program.readAllStandardOutput() : program.readAllStandardError();
        if (c.status == 0)
            EXPECT_TRUE(text.startsWith(c.output)) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(c.output)) << text.toStdString();
    }
}

} // namespace
} // namespace quelda::test
