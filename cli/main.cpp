// quelda-cli: the game driven line by line from standard input, one reply line per command.

#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <string>
#include <variant>

#include "cli/command.h"
#include "cli/session.h"
#include "cli/start_options.h"
#include "record/leftovers.h"

using namespace quelda::cli;

namespace {

// Replies are flushed one by one: the driving program waits for each before it writes on.
void reply(const std::string& line) { std::cout << line << '\n' << std::flush; }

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

    std::string line;
    while (std::getline(std::cin, line)) {
        const ParsedLine input = parseLine(line);
        if (std::holds_alternative<BlankLine>(input)) continue;
        if (const auto* error = std::get_if<ParseError>(&input)) {
            reply("error: " + error->text);
            continue;
        }
        const Command& command = std::get<Command>(input);
        if (command.verb == Verb::Quit) break;
        reply(session.run(command));
    }
    session.close();
    return 0;
}
