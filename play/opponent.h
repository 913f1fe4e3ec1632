#pragma once
// The machine opponent as the game in play sees it: something that starts on a board size, hears
// the human's points, proposes moves for the game as it stands and takes them back. It knows
// nothing of the document: the game judges every proposal and records what the turn did. Every
// request is answered later, from the event loop, through the OpponentListener, and never from
// inside the request itself.

#include <chrono>
#include <optional>

#include "play/engine_messages.h"
#include "rules/board_plane.h"

namespace quelda {

class GameModel;

// How a request went. A request that broke carries the message the user is to see.
struct OpponentOutcome {
    bool ok = true;
    std::optional<EngineMessage> message;
};

// The opponent's answer to "your move".
struct Proposal {
    enum class Kind {
        Point,        // a point of the opponent's board, in `point`
        Pass,         // a pass or a resignation
        NoAnswer,     // a reply that holds no answer at all
        Unreadable,   // an answer that names no point of the opponent's board
        Failed,       // no reply: the exchange broke, `message` says how
    };
    Kind kind = Kind::Failed;
    MovePoint point;
    // Failed: what broke. Pass: what the user is told, when not the engine's usual text.
    std::optional<EngineMessage> message;
    // At a mystic turn the opponent has earned the change for: its own colour instead.
    bool change = false;
};

// What the busy pane says while the opponent starts, thinks and stops.
struct OpponentTexts {
    const char* starting;
    const char* thinking;
    const char* stopping;
};

struct OpponentListener {
    virtual ~OpponentListener() = default;
    // ok is false when the opponent could not be started at all (the message says so); a start
    // whose set-up broke is still a start, with the message of what broke.
    virtual void opponentStarted(const OpponentOutcome& outcome) = 0;
    virtual void humanMoveHeard(const OpponentOutcome& outcome) = 0;
    virtual void moveProposed(const Proposal& proposal) = 0;
    virtual void proposalTakenBack(const OpponentOutcome& outcome) = 0;
    virtual void substituteHeard(const OpponentOutcome& outcome) = 0;
    virtual void opponentStopped() = 0;
    // Something worth a note that needs no answer (the engine said something unasked).
    virtual void opponentNoted(const char* text) { (void)text; }
};

class Opponent {
public:
    virtual ~Opponent() = default;

    // The name the menus and messages use.
    virtual const char* name() const = 0;
    virtual OpponentTexts busyTexts() const = 0;
    // Whether it also takes its turn after the human passes, so that two passes in a row can
    // end the game.
    virtual bool answersPasses() const { return false; }
    // How long it may think over one move, for an opponent that can be told.
    virtual void setThinkingTime(std::chrono::milliseconds time) { (void)time; }

    // nullptr for none; answers to requests made before are then dropped.
    virtual void setListener(OpponentListener* listener) = 0;

    // Starts on an empty board of `boardSize` lines, the size it keeps until it is stopped.
    virtual void start(int boardSize) = 0;
    // The bound of one whole turn covers every request from here to endTurn.
    virtual void beginTurn() = 0;
    virtual void endTurn() = 0;
    // The human's move: always told as black's, whatever the cycle made of it.
    virtual void hearHumanMove(MovePoint point) = 0;
    // Asks for the opponent's move in `game`, whose next move is the opponent's: always white's.
    // An opponent that keeps its own board may ignore the game.
    virtual void proposeMove(const GameModel& game) = 0;
    // Takes back the move it proposed.
    virtual void takeBackProposal() = 0;
    // The point the game played for it instead, told as white's and taken back at once, so that
    // the opponent's board ends the turn without it.
    virtual void hearSubstitute(MovePoint point) = 0;
    // Says goodbye; opponentStopped follows once nothing is left running.
    virtual void stop() = 0;
    // Ends it at once, answering nothing more.
    virtual void abandon() = 0;
    // Drops the turn under way at once, the answer so far with it, and stays running, ready to be
    // asked again; false for an opponent that cannot (its turn then goes on).
    virtual bool dropTurn() { return false; }

    virtual bool running() const = 0;
    // Whether there is a program to start at all (a failed start may also be a broken one).
    virtual bool installed() const { return true; }
    // The size it was started with; 0 while it never was.
    virtual int boardSize() const = 0;
};

} // namespace quelda
