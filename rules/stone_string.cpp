#include "rules/stone_string.h"

#include <cstdint>
#include <cstring>

namespace quelda {

namespace {
// Both coordinates in one word, so that a search compares once per stone.
uint64_t packed(MovePoint p) {
    uint64_t word;
    static_assert(sizeof word == sizeof p);
    std::memcpy(&word, &p, sizeof word);
    return word;
}
} // namespace

bool StoneString::contains(MovePoint p) const {
    const uint64_t key = packed(p);
    for (const MovePoint q : points)
        if (packed(q) == key) return true;
    return false;
}

} // namespace quelda
