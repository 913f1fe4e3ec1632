#pragma once
// Saving over a file where it stands, for a file the saver may write in a folder it may not
// (no new file can be made next to it). The old contents are kept in the user's cache folder
// until the new ones are on the disk: a failure puts them back, and a save killed half-way leaves
// them there.

#include <functional>
#include <string>

#include "record/file_result.h"

namespace quelda {

// $XDG_CACHE_HOME/quelda, else ~/.cache/quelda: where the copies of the old contents are kept.
std::string recoveryFolder();

// Writes `bytes` over the open file `fd` (read and write) and cuts it to their length. Nothing is
// written when the new length is beyond the process's file-size limit, when the disk has no room
// for it, or when the copy of the old contents cannot be kept; after that, a failure writes the
// old contents back. Only when that fails too does the copy stay, and the message says where.
FileResult writeInPlace(int fd, const std::string& path, const std::string& bytes, const char* otherFailure);

namespace detail {
// The points between which a save in place can be stopped; the tests stop it there.
enum class InPlaceStep { Copied, Reserved, Written };
void setInPlaceStepHook(std::function<void(InPlaceStep)> hook);
} // namespace detail

} // namespace quelda
