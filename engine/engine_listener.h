#pragma once
// What the engine side needs from whoever shows the game (the window or the headless CLI).

#include <string>

namespace quelda {

struct EngineListener {
    virtual ~EngineListener() = default;
    // A modal message with its caption; returns when the user has seen it.
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // True while the engine is thinking: busy cursor and the status "GNU Go 正在思考…".
    virtual void engineBusy(bool busy) { (void)busy; }
    // A move or pass was recorded: repaint at once, before the turn goes on.
    virtual void positionChanged() {}
};

} // namespace quelda
