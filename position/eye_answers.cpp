/*
 * Keeps the answers packed at the front of entries_, with slot_ leading from a string's root to
 * its entry, or -1 for none.
 */
#include "position/eye_answers.h"

namespace quelda::flat {

void EyeAnswers::reset(const Geometry& g) {
    slot_.fill(-1);
    count_ = 0;
    words_ = CellMask::wordsFor(g);
}

void EyeAnswers::forget(const CellMask& touched) {
    for (int i = 0; i < count_;) {
        if (!entries_[i].reads.meets(touched, words_)) {
            ++i;
            continue;
        }
        // The last entry fills the gap and i stays put, so that the moved entry is tested too.
        slot_[entries_[i].root] = -1;
        if (i != --count_) {
            entries_[i] = entries_[count_];
            slot_[entries_[i].root] = static_cast<int8_t>(i);
        }
    }
}

void EyeAnswers::keep(int root, bool eye, const CellMask& reads) {
    // A known root is overwritten in place, which works even when the table is full.
    if (slot_[root] >= 0) {
        entries_[slot_[root]] = {reads, static_cast<int16_t>(root), eye};
        return;
    }
    if (count_ == kCapacity) return;
    slot_[root] = static_cast<int8_t>(count_);
    entries_[count_++] = {reads, static_cast<int16_t>(root), eye};
}

} // namespace quelda::flat
