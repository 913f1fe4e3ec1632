#pragma once
// Memory that runs out on cue: this test program's operator new fails the n-th allocation after
// it is armed, once, the way an address-space limit makes one allocation fail.

namespace quelda::test {

// Allocation number `n` from now on throws std::bad_alloc; 0 takes the cue back.
void failAllocation(long n);
// Whether the allocation last cued was reached (and failed).
bool allocationFailed();

} // namespace quelda::test
