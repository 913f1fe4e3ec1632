#pragma once
// What the game in play tells whoever shows it: the window or the headless CLI.

#include <cstdint>
#include <string>

#include "play/game_phase.h"
#include "rules/area_count.h"

namespace quelda {

// What a front end says when a record or an SGF import took the game to another board (%1: its
// size).
inline constexpr const char* kBoardSizeFittedNotice = "棋谱超出原棋盘，已切换为%1路棋盘";

// Caption of rule messages and of the engine's start failure.
inline constexpr const char* kRuleMessageCaption = "Quelda";

// "黑 B 子，白 W 子": the count as the message pane shows it.
std::string countMessage(const AreaCount& count);

struct PlayListener {
    virtual ~PlayListener() = default;
    // A message with its caption. It must return at once (a window opens a window-modal box):
    // the game goes on meanwhile, its phase gate deciding what may run.
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The position, the record or the play state changed: show it now (the opponent's turn
    // shows the human's stone before the opponent is asked).
    virtual void positionChanged() {}
    // The gate moved: commands are taken again when the phase is Idle.
    virtual void phaseChanged(GamePhase phase) { (void)phase; }
    // How far the long work under way has come.
    virtual void longWorkProgress(int64_t done, int64_t total) {
        (void)done;
        (void)total;
    }
    // The record just opened or imported lies beyond the board it came to: the board was
    // switched to this size (as the size command does) before the record was shown.
    virtual void boardSizeFitted(int boardSize) { (void)boardSize; }
    // An SGF import appended this many moves after the end of the record.
    virtual void movesImported(int count) { (void)count; }
    // Two passes in a row against an opponent that answers passes ended the game with this
    // count (countMessage words it); the players may play on.
    virtual void gameCounted(const AreaCount& count) { (void)count; }
    // A note on the opponent for the message pane, no box: it asks nothing of the player.
    virtual void opponentNoted(const std::string& text) { (void)text; }
};

} // namespace quelda
