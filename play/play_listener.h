#pragma once
// What the game in play tells whoever shows it: the window or the headless CLI.

#include <string>

namespace quelda {

// Caption of rule messages and of the engine's start failure.
inline constexpr const char* kRuleMessageCaption = "Quelda";

struct PlayListener {
    virtual ~PlayListener() = default;
    // A modal message with its caption; returns when the user has seen it.
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The position, the record or the play state changed: show it now, before play goes on (the
    // engine's turn shows the human's stone before it starts thinking).
    virtual void positionChanged() {}
    // True while the engine thinks; game commands are refused until it is false again.
    virtual void engineBusy(bool busy) { (void)busy; }
    // The record just opened lies beyond the board it was opened on: the board was switched to
    // this size (as the size command does) before the record was shown.
    virtual void boardSizeFitted(int boardSize) { (void)boardSize; }
    // An SGF import appended this many moves after the end of the record.
    virtual void movesImported(int count) { (void)count; }
};

} // namespace quelda
