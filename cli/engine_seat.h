#pragma once
// The machine opponent as the session sees it. Builds without the engine library get a seat
// that cannot switch to human-versus-machine play; the clicks then run the two-player flow.

#include <memory>
#include <string>
#include <vector>

#include "game_model.h"
#include "move_flow.h"

namespace quelda::cli {

class EngineSeat {
public:
    virtual ~EngineSeat() = default;

    // The left click on a point in the current play mode, the engine's turn included.
    virtual ClickVerdict click(int column, int row) = 0;
    // The play-mode switch; false when this build has no engine to switch to.
    virtual bool switchPlayMode() = 0;
    // The window goes away: a running engine is stopped.
    virtual void shutDown() = 0;
};

// Every message the engine side shows is appended to `shown`, caption dropped.
std::unique_ptr<EngineSeat> makeEngineSeat(GameModel& game, ViewFlags& flags,
                                           int& boardInputEnabled,
                                           std::vector<std::string>& shown);

} // namespace quelda::cli
