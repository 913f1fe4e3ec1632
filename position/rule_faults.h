#pragma once
// Faults the differential test puts into the position's rules on purpose, one at a time, to show
// that it catches each kind. Nothing else ever sets one.

#include <cstdint>

namespace quelda::position_faults {

enum class Fault : uint8_t {
    None,
    CaptureSkipsOpponent,        // the capture pass after a stone takes only the mover's string
    AttributionTieIgnored,       // an eye-string tie stays neutral whatever the plain strings say
    EyeRegionEmptyPointsIgnored, // a region with an empty point away from the string still counts
    KoNeverHolds,
    SuicideNeverHolds,
    TighteningOwnStringsIgnored, // only the opponent's strings in atari refuse a mystic stone
    AttributeChangeNeverHolds,
    OpponentEyeNeverHolds,
    TigerMouthNeverHolds,
    PermissionForWrongColour,    // the conditional change judged on the mover's strings
    HashKeepsCapturedStones,     // a capture leaves the taken stones in the hash
};

inline Fault injected = Fault::None;

inline bool active(Fault f) { return injected == f; }

} // namespace quelda::position_faults
