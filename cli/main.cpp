// quelda-cli: the game driven line by line from standard input, one reply line per command.

#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include <unistd.h>

#include "cli/command.h"
#include "cli/input_lines.h"
#include "cli/session.h"
#include "cli/start_options.h"
#include "record/leftovers.h"

using namespace quelda::cli;

namespace {

// Replies are flushed one by one: the driving program waits for each before it writes on.
void reply(const std::string& line) { std::cout << line << '\n' << std::flush; }

bool isBlank(const std::string& line) { return std::holds_alternative<BlankLine>(parseLine(line)); }

bool isQuit(const std::string& line) {
    const ParsedLine parsed = parseLine(line);
    const auto* command = std::get_if<Command>(&parsed);
    return command && command->verb == Verb::Quit;
}

// Wakes the event loop of a command that waits for the game: the input has something new.
void wakeEventLoop() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit or a full disk must fail the save with its message, not end the program
    // with the game in it.
    std::signal(SIGXFSZ, SIG_IGN);
    // The event loop the engine's exchange runs in while a command waits for the game.
    QCoreApplication application(argc, argv);
    const auto parsed = parseStartOptions(argc, argv);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "quelda-cli: " << usage->text << '\n' << kUsage << '\n';
        return 2;
    }
    if (const auto* information = std::get_if<InformationRequest>(&parsed)) {
        std::cout << information->text << std::flush;
        return 0;
    }
    const auto& options = std::get<StartOptions>(parsed);
    // Copies that failed saves kept, once old enough, go. Here, not on a worker: a script waits
    // for its first reply anyway, and a thread's memory arena, left behind, would be room that the
    // out-of-memory tests' closed address space must not have.
    quelda::removeOldRecoveryCopies();

    Session session(options.boardSize);
    if (options.recordPath) {
        const quelda::FileResult opened = session.openAtStart(*options.recordPath);
        if (!opened.message.empty()) std::cerr << opened.message << '\n';
        if (!opened.ok) return 1;
    }

    // Read one line ahead, so that a quit or the end of input that comes while a command waits
    // for the built-in opponent ends its search at once.
    InputLines input(STDIN_FILENO, isBlank, wakeEventLoop);
    session.setEndComesNext([&input] { return input.endComesNext(isQuit); });
    while (const std::optional<std::string> line = input.next()) {
        const ParsedLine parsed = parseLine(*line);
        if (std::holds_alternative<BlankLine>(parsed)) continue;
        if (const auto* error = std::get_if<ParseError>(&parsed)) {
            reply("error: " + error->text);
            continue;
        }
        const Command& command = std::get<Command>(parsed);
        if (command.verb == Verb::Quit) break;
        const std::string answer = session.run(command);
        if (session.cutShort()) break;
        reply(answer);
    }
    session.close();
    return 0;
}
