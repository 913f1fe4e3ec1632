#pragma once
// The game in play: the document, the play flags, whether the board takes clicks and the engine
// opponent, with the meaning of every game command. The window and the headless CLI are thin
// front ends over it: one maps the mouse and paints, the other parses lines and replies.
//
// While the engine thinks, every command that would change the game or its record is refused
// (Ignored); a front end that keeps handling events during the turn relies on that, so nothing
// given during the turn acts after it.

#include <string>

#include "client_doc.h"
#include "engine_bridge.h"
#include "file_result.h"
#include "play_flags.h"
#include "play_listener.h"

namespace quelda {

enum class CommandOutcome { Done, Ignored };

enum class Navigation { BackOne, ForwardOne, BackTen, ForwardTen, ToStart, ToEnd };

class GameInPlay : private EngineListener {
public:
    explicit GameInPlay(int boardSize = 9);
    ~GameInPlay() override;
    GameInPlay(const GameInPlay&) = delete;
    GameInPlay& operator=(const GameInPlay&) = delete;

    // Messages, repaints and the busy state go here; nullptr for none.
    void setListener(PlayListener* listener) { listener_ = listener; }

    CClientDoc& document() { return doc_; }
    const CClientDoc& document() const { return doc_; }
    const PlayFlags& flags() const { return flags_; }
    bool boardInputEnabled() const { return boardInputEnabled_ != 0; }
    EngineBridge& engine() { return engine_; }
    const EngineBridge& engine() const { return engine_; }
    int modeToggleCount() const { return modeToggleCount_; }
    bool playingMachine() const { return flags_.playMode == kPlayHumanVsMachine; }
    // The engine's turn is under way.
    bool engineThinking() const { return engineThinking_; }
    // Machine mode was chosen but the engine could not be started: the board takes no clicks
    // until the next mode command.
    bool engineStartFailed() const { return engineStartFailed_; }

    // --- the board ------------------------------------------------------------------------
    // A left click on a point: the click's tests, the move, and in machine mode the engine's
    // turn. Ignored while clicks are not taken or off the board; a refusal shows its message.
    CommandOutcome click(int column, int row);
    CommandOutcome pixelClick(int x, int y);
    // A right click removes the string there once the removal command was given; unlike the
    // left click it is not gated by acceptClicks or the input flag.
    CommandOutcome rightClick(int column, int row);
    CommandOutcome rightPixelClick(int x, int y);

    // --- play commands --------------------------------------------------------------------
    CommandOutcome pass();
    CommandOutcome passToEight();
    CommandOutcome conditionalChange();
    CommandOutcome armRemoval();
    // Odd counts start the engine (machine mode), even counts stop it. Board and record stay.
    CommandOutcome switchPlayMode();
    // 9, 13 or 19: discards the game without asking.
    CommandOutcome setBoardSize(int size);

    // --- the record -----------------------------------------------------------------------
    bool canGoBack() const;
    bool canGoForward() const;
    bool canChangeGame() const { return !engineThinking_; }
    // A disabled step does nothing. The ten-move steps show each position on the way.
    CommandOutcome navigate(Navigation step);

    // --- the document's files (the front end asks its questions first) ----------------------
    CommandOutcome newGame();
    FileResult openRecord(const std::string& path);
    FileResult saveRecord(const std::string& path);
    FileResult importSgf(const std::string& path);
    FileResult exportSgf(const std::string& path);

    // The front end goes away: the engine is stopped and the board takes no more clicks.
    void close();

private:
    // EngineListener
    void engineMessage(EngineMessage message) override;
    void engineBusy(bool busy) override;
    void engineMoved() override;

    void showMessage(const char* caption, const char* text);
    // Shows the message when `entries` more record entries would make the record too long.
    bool refusedForLength(int entries);
    void positionChanged();

    CClientDoc doc_;
    PlayFlags flags_;
    // Whether the board takes left clicks at all: cleared when the engine cannot be started and
    // when the front end goes away in machine mode.
    int boardInputEnabled_ = 1;
    int modeToggleCount_ = 0;
    bool engineThinking_ = false;
    bool engineStartFailed_ = false;
    bool closed_ = false;
    PlayListener* listener_ = nullptr;
    EngineBridge engine_{doc_, *this};
};

} // namespace quelda
