#include "cli/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "cli/state_json.h"
#include "engine/gtp_client.h"
#include "record/file_messages.h"

namespace quelda::cli {

namespace {

constexpr const char* kMessageSeparator = " | ";
// How long the end of the program waits for a killed engine to be seen gone.
constexpr qint64 kEngineEndLimitMs = 2000;

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts) {
        if (!line.empty()) line += kMessageSeparator;
        line += text;
    }
    return line;
}

Navigation navigationOf(Verb verb) {
    switch (verb) {
    case Verb::Back: return Navigation::BackOne;
    case Verb::Forward: return Navigation::ForwardOne;
    case Verb::BackTen: return Navigation::BackTen;
    case Verb::ForwardTen: return Navigation::ForwardTen;
    case Verb::Start: return Navigation::ToStart;
    default: return Navigation::ToEnd;
    }
}

} // namespace

Session::Session(int boardSize) : game_(boardSize, &opponent_) { game_.setListener(this); }

Session::~Session() {
    close();
    game_.setListener(nullptr);
}

FileResult Session::openAtStart(const std::string& path) { return game_.openRecord(path); }

void Session::close() {
    if (game_.stopOpponent() == CommandOutcome::Done) waitUntilIdle();
    game_.close();
    // An engine given up on earlier (a failed read) was killed; its end is seen in the loop.
    QElapsedTimer waited;
    waited.start();
    while (GtpClient::endingProcesses() > 0 && waited.elapsed() < kEngineEndLimitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void Session::waitUntilIdle() {
    // The CLI's own main loop; the input is read ahead meanwhile, and its reader wakes this loop.
    while (!game_.idle()) {
        if (endComesNext_ && endComesNext_() && game_.dropOpponentTurn() == CommandOutcome::Done) {
            cutShort_ = true;
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void Session::gameCounted(const AreaCount& count) { shown_.push_back(countMessage(count)); }

void Session::showMessage(const std::string& caption, const std::string& text) {
    (void)caption;
    shown_.push_back(text);
}

std::string Session::run(const Command& command) {
    // Memory running out anywhere in a command, its reply included (`show` of a long record), is
    // its reply; the game's own guard has put the game back by then.
    try {
        return runNow(command);
    } catch (const std::exception&) {
        shown_.clear();
        return msg::kOutOfMemory;
    }
}

std::string Session::runNow(const Command& command) {
    shown_.clear();
    cutShort_ = false;
    CommandOutcome outcome = CommandOutcome::Done;

    switch (command.verb) {
    case Verb::Size: outcome = game_.setBoardSize(command.x); break;
    // The save prompt of New and Load is answered No.
    case Verb::New: outcome = game_.newGame(); break;
    // In machine mode the reply waits for the engine's turn, and its messages join the reply.
    case Verb::Click: outcome = game_.click(command.x, command.y); break;
    case Verb::Pixel: outcome = game_.pixelClick(command.x, command.y); break;
    case Verb::RightClick: game_.rightClick(command.x, command.y); break;
    case Verb::RightPixel: game_.rightPixelClick(command.x, command.y); break;
    case Verb::Removal: game_.armRemoval(); break;
    case Verb::Pass: game_.pass(); break;
    case Verb::PassToEight: game_.passToEight(); break;
    case Verb::Change: game_.conditionalChange(); break;
    case Verb::Mode: game_.switchPlayMode(); break;
    case Verb::Opponent:
        outcome = game_.chooseOpponent(command.x == kBuiltin ? static_cast<Opponent*>(&builtin_)
                                                             : &opponent_);
        break;
    // The chosen opponent plays the side to move once; its turn's messages are the reply.
    case Verb::GenMove: outcome = game_.opponentMove(); break;
    case Verb::ThinkTime: outcome = game_.chooseThinkingTime(std::chrono::seconds(command.x)); break;
    // Read at the built-in opponent's next proposal.
    case Verb::Threads: builtin_.setThreads(command.x); break;
    case Verb::Back:
    case Verb::Forward:
    case Verb::BackTen:
    case Verb::ForwardTen:
    case Verb::Start:
    case Verb::End:
        outcome = game_.navigate(navigationOf(command.verb));
        break;
    case Verb::Load:
    case Verb::Save:
    case Verb::Import:
    case Verb::Export:
        outcome = fileCommand(command);
        break;
    case Verb::Show:
        return stateLine(game_.document(), game_.flags());
    case Verb::Score:
        return scoreLine(game_.document());
    case Verb::Quit:
        return "error: quit has no reply";
    }

    waitUntilIdle();
    if (cutShort_) return {};
    if (outcome == CommandOutcome::Ignored) return "ignored";
    if (shown_.empty()) return "ok";
    return joined(shown_);
}

CommandOutcome Session::fileCommand(const Command& command) {
    FileResult result;
    switch (command.verb) {
    case Verb::Load: result = game_.openRecord(command.path); break;
    case Verb::Save: result = game_.saveRecord(command.path); break;
    case Verb::Import: {
        const int sizeBefore = game_.document().boardSize();
        result = game_.importSgf(command.path);
        // The window says this in its status bar; opening a record keeps its plain reply.
        const int size = game_.document().boardSize();
        if (size != sizeBefore)
            shown_.push_back(msg::fillIn(kBoardSizeFittedNotice, "%1", std::to_string(size)));
        break;
    }
    case Verb::Export: result = game_.exportSgf(command.path); break;
    default: break;
    }
    if (!result.message.empty()) shown_.push_back(result.message);
    return CommandOutcome::Done;
}

} // namespace quelda::cli
