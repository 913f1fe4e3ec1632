#pragma once
// The play state that the board keeps besides the game itself: the mode, the armed conditional
// change and the removal mode. Whether clicks are taken is the game's phase and input flag.

namespace quelda {

// Who plays the game: two people at one board, or a person against the machine opponent.
enum class PlayMode { HumanVsHuman, HumanVsMachine };

struct PlayFlags {
    bool conditionalChangeMode = false;   // armed: the next placement is the conditional change
    PlayMode playMode = PlayMode::HumanVsHuman;
    bool removalMode = false;             // once the removal command was given: right clicks remove
};

} // namespace quelda
