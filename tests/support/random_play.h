#pragma once
// Seeded random play for differential tests and benchmarks. The points are chosen so that the
// interesting rules come up often: liberties of strings short of liberties (captures, ataris,
// the mystic-stone capture prohibitions), points next to the last moves, and the rest anywhere.

#include <random>
#include <vector>

#include "rules/game_model.h"
#include "tests/support/production_play.h"

namespace quelda::workload {

class PointPicker {
public:
    explicit PointPicker(unsigned seed) : rng_(seed) {}

    // A point of the board to try next; reads the position only.
    MovePoint pick(const GameModel& game);
    // 0..99, for the caller's own choices.
    int percent() { return std::uniform_int_distribution<int>(0, 99)(rng_); }
    std::mt19937& rng() { return rng_; }

private:
    std::mt19937 rng_;
};

// One user command of two-player play.
struct PlayCommand {
    enum Kind { Click, Pass, ConditionalChange } kind = Click;
    MovePoint point;   // for Click
};

// Runs one command through the production two-player flow.
support::ClickReply runCommand(GameModel& game, support::PlayFlags& flags, const PlayCommand& command);

struct RandomGame {
    GameModel game;
    support::PlayFlags flags;
    std::vector<PlayCommand> log;   // every command given, refused clicks included
};

// Plays until `moves` moves are on the board, through the two-player click flow on a new game
// of the given size: clicks at picked points until one is accepted, a pass now and then
// (passPercent of the moves), and the conditional change when it is permitted and the dice
// say so.
RandomGame playRandomGame(int boardSize, int moves, unsigned seed, int passPercent = 1);

} // namespace quelda::workload
