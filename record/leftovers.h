#pragma once
// What saves that were killed half-way leave behind: partial temporary files next to the files
// they were to replace, and copies of old contents in the recovery folder (see in_place_save.h).
// Only the saver's own regular files with the names the saves give are ever removed.

#include <chrono>

namespace quelda {

// A temporary file this old belongs to no save still running.
inline constexpr std::chrono::hours kPartialSaveKeptFor{24};
// Time enough to take back what a failed save in place kept.
inline constexpr std::chrono::hours kRecoveryCopyKeptFor{24 * 7};

// Removes the saver's temporary files in `folder` (a descriptor, O_PATH will do) that are older
// than kPartialSaveKeptFor. A folder that cannot be listed is left as it is.
void removeStalePartialSaves(int folder);

// Removes the copies in the recovery folder older than kRecoveryCopyKeptFor.
void removeOldRecoveryCopies();

// removeOldRecoveryCopies on a thread of its own, so that a slow home folder never holds the
// program's start; nobody waits for it.
void startRemovingOldRecoveryCopies();

} // namespace quelda
