#pragma once
// What the engine side reports to the game in play; it never touches a window or the play flags.

#include "engine_messages.h"

namespace quelda {

struct EngineListener {
    virtual ~EngineListener() = default;
    // Something went wrong or the engine passed; returns when the user has seen it.
    virtual void engineMessage(EngineMessage message) = 0;
    // True while the engine thinks.
    virtual void engineBusy(bool busy) { (void)busy; }
    // The engine's move or pass was recorded: show it before the turn goes on.
    virtual void engineMoved() {}
};

} // namespace quelda
