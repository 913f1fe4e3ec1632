#pragma once
// The machine opponent as the game in play sees it: something that starts on a board size, hears
// the human's points, proposes moves and takes them back. It knows nothing of the document: the
// game judges every proposal and records what the turn did. Every request is answered later,
// from the event loop, through the OpponentListener, and never from inside the request itself.

#include <optional>

#include "engine/engine_messages.h"
#include "rules/board_plane.h"

namespace quelda {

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
    std::optional<EngineMessage> message;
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
};

class Opponent {
public:
    virtual ~Opponent() = default;

    // nullptr for none; answers to requests made before are then dropped.
    virtual void setListener(OpponentListener* listener) = 0;

    // Starts on an empty board of `boardSize` lines, the size it keeps until it is stopped.
    virtual void start(int boardSize) = 0;
    // The bound of one whole turn covers every request from here to endTurn.
    virtual void beginTurn() = 0;
    virtual void endTurn() = 0;
    // The human's move: always told as black's, whatever the cycle made of it.
    virtual void hearHumanMove(MovePoint point) = 0;
    // Asks for the opponent's move: always as white's.
    virtual void proposeMove() = 0;
    // Takes back the move it proposed.
    virtual void takeBackProposal() = 0;
    // The point the game played for it instead, told as white's and taken back at once, so that
    // the opponent's board ends the turn without it.
    virtual void hearSubstitute(MovePoint point) = 0;
    // Says goodbye; opponentStopped follows once nothing is left running.
    virtual void stop() = 0;
    // Ends it at once, answering nothing more.
    virtual void abandon() = 0;

    virtual bool running() const = 0;
    // Whether there is a program to start at all (a failed start may also be a broken one).
    virtual bool installed() const { return true; }
    // The size it was started with; 0 while it never was.
    virtual int boardSize() const = 0;
};

} // namespace quelda
