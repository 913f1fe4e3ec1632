#pragma once
// What the game in play is doing: idle and taking commands, or busy with the opponent or with
// long work on the record. The phase is the one gate every command asks.

#include "play/opponent.h"

namespace quelda {

// The busy text of long work on the record; the progress dialog says it too.
inline constexpr const char* kLongWorkText = "正在处理棋谱，请稍候……";

enum class GamePhase {
    Idle,
    EngineStarting,       // the opponent starts and sets up its board
    EngineThinking,       // the opponent's turn: it hears the human's move and proposes its own
    EngineSubstituting,   // its point was refused: it takes it back and hears the substitute
    EngineStopping,       // the opponent says goodbye
    LongWork,             // the walk to the end of a long record, the reading of a large file
};

// The busy text of a phase with this opponent, shown where hover texts do not reach; nullptr
// while idle.
inline const char* busyText(GamePhase phase, const OpponentTexts& opponent) {
    switch (phase) {
    case GamePhase::Idle: return nullptr;
    case GamePhase::EngineStarting: return opponent.starting;
    case GamePhase::EngineThinking:
    case GamePhase::EngineSubstituting: return opponent.thinking;
    case GamePhase::EngineStopping: return opponent.stopping;
    case GamePhase::LongWork: return kLongWorkText;
    }
    return nullptr;
}

} // namespace quelda
