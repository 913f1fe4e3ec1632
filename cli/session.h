#pragma once
// The CLI's side of the game in play: each command runs as the window's command would, and the
// message boxes it would show become the reply.

#include <functional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "engine/gnugo_opponent.h"
#include "mcts/builtin_opponent.h"
#include "play/game_in_play.h"
#include "record/client_doc.h"
#include "record/file_result.h"

namespace quelda::cli {

class Session : private PlayListener {
public:
    explicit Session(int boardSize);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The record named on the command line, opened at the empty board.
    FileResult openAtStart(const std::string& path);

    // Runs one command (never Quit) and returns its reply line, without the line end. The
    // reply comes once the game is idle again: a script sees the engine's move, or the end of a
    // long walk, before its next command.
    std::string run(const Command& command);
    // Asked while a command waits for the game: whether the program's end comes next (a quit, or
    // the end of input). The built-in opponent's turn is then dropped at once, and the command is
    // cut short.
    void setEndComesNext(std::function<bool()> endComesNext) { endComesNext_ = std::move(endComesNext); }
    // The last command was cut short that way: the game is as it was before the opponent's
    // turn, and the command has no reply.
    bool cutShort() const { return cutShort_; }

    // The end of the run: a running engine says goodbye (within its bound) and is gone.
    void close();

    // The game as the commands left it, for judging it without a round trip through `show`.
    const CClientDoc& document() const { return game_.document(); }
    GameInPlay& game() { return game_; }
    GnuGoOpponent& opponent() { return opponent_; }
    BuiltinOpponent& builtinOpponent() { return builtin_; }

private:
    // PlayListener: the caption is the window's business; the reply carries the text alone.
    void showMessage(const std::string& caption, const std::string& text) override;
    // The count that ends a game joins the reply as the window's message pane shows it.
    void gameCounted(const AreaCount& count) override;

    std::string runNow(const Command& command);
    CommandOutcome fileCommand(const Command& command);
    // Runs the event loop until the game's phase is idle, or the built-in opponent's turn was
    // dropped because the program's end comes next.
    void waitUntilIdle();

    // Both before the game, which goes first.
    GnuGoOpponent opponent_;
    BuiltinOpponent builtin_;
    GameInPlay game_;
    std::vector<std::string> shown_;   // message boxes of the command under way
    std::function<bool()> endComesNext_;
    bool cutShort_ = false;
};

} // namespace quelda::cli
