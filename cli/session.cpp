#include "session.h"

#include "board_geometry.h"
#include "play_click.h"
#include "state_json.h"

namespace quelda::cli {

namespace {

constexpr const char* kMessageSeparator = " | ";

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts) {
        if (!line.empty()) line += kMessageSeparator;
        line += text;
    }
    return line;
}

} // namespace

Session::Session(int boardSize) : doc_(boardSize) {}

Session::~Session() { close(); }

FileResult Session::openAtStart(const std::string& path) { return doc_.openRecord(path); }

void Session::close() {
    if (closed_) return;
    closed_ = true;
    engine_.onViewDestroy();
}

std::string Session::run(const Command& command) {
    shown_.clear();
    Outcome outcome = Outcome::Shown;

    switch (command.verb) {
    case Verb::Size:
        // The size switch discards the game without asking, and clears it once more.
        doc_.boardSize = command.x;
        doc_.newGame();
        doc_.clearGame();
        break;
    case Verb::New:
        // The save prompt is answered No.
        doc_.newGame();
        break;
    case Verb::Click:
        outcome = click(command.x, command.y);
        break;
    case Verb::Pixel: {
        const MovePoint p = pointFromPixel(doc_.boardSize, command.x, command.y);
        outcome = click(p.column, p.row);
        break;
    }
    case Verb::RightClick:
        rightClick(command.x, command.y);
        break;
    case Verb::RightPixel: {
        const MovePoint p = pointFromPixel(doc_.boardSize, command.x, command.y);
        rightClick(p.column, p.row);
        break;
    }
    case Verb::Removal:
        flags_.removalMode = 1;
        break;
    case Verb::Pass:
        doc_.onPass();
        break;
    case Verb::PassToEight:
        doc_.onPassToEight();
        break;
    case Verb::Change:
        if (const char* text = onConditionalChange(doc_, flags_)) shown_.emplace_back(text);
        break;
    case Verb::Mode:
        engine_.onSwitchPlayMode();
        break;
    case Verb::Back:
    case Verb::Forward:
    case Verb::BackTen:
    case Verb::ForwardTen:
    case Verb::Start:
    case Verb::End:
        outcome = navigate(command.verb);
        break;
    case Verb::Load:
    case Verb::Save:
    case Verb::Import:
    case Verb::Export:
        fileCommand(command);
        break;
    case Verb::Show:
        return stateLine(doc_, flags_);
    case Verb::Quit:
        return "error: quit has no reply";
    }

    if (outcome == Outcome::Ignored) return "ignored";
    if (shown_.empty()) return "ok";
    return joined(shown_);
}

Session::Outcome Session::click(int column, int row) {
    // In machine mode the engine's turn runs inside the click, and its messages join the reply.
    const ClickVerdict verdict =
        playClick(doc_, flags_, boardInputEnabled_, &engine_, column, row);
    if (verdict.outcome == ClickOutcome::Ignored) return Outcome::Ignored;
    if (verdict.outcome == ClickOutcome::Refused && verdict.message)
        shown_.emplace_back(verdict.message);
    return Outcome::Shown;
}

void Session::rightClick(int column, int row) {
    // Unlike the left click, the right click is not gated by acceptClicks or boardInputEnabled.
    doc_.rightClickRemoval(column, row, flags_.removalMode != 0);
}

Session::Outcome Session::navigate(Verb verb) {
    const bool back = verb == Verb::Back || verb == Verb::BackTen || verb == Verb::Start;
    // A disabled command does nothing.
    if (back ? !doc_.canGoBack() : !doc_.canGoForward()) return Outcome::Ignored;
    switch (verb) {
    case Verb::Back: doc_.stepBack(); break;
    case Verb::Forward: doc_.stepForward(); break;
    case Verb::BackTen: doc_.stepBackTen(); break;
    case Verb::ForwardTen: doc_.stepForwardTen(); break;
    case Verb::Start: doc_.goToStart(); break;
    case Verb::End: doc_.goToEnd(); break;
    default: break;
    }
    return Outcome::Shown;
}

void Session::fileCommand(const Command& command) {
    switch (command.verb) {
    case Verb::Load:
        // The save prompt before opening is answered No.
        show(doc_.openRecord(command.path));
        break;
    case Verb::Save: show(doc_.saveRecord(command.path)); break;
    case Verb::Import: show(doc_.importSgf(command.path)); break;
    case Verb::Export: show(doc_.exportSgf(command.path)); break;
    default: break;
    }
}

void Session::show(const FileResult& result) {
    if (!result.message.empty()) shown_.push_back(result.message);
}

} // namespace quelda::cli
