#pragma once
// Whole-file reads and atomic whole-file writes, with the user's text for each failure.
// Only regular files are read or written: a pipe, a device or a socket never blocks the program
// and is refused with the command's own failure text.

#include <cstdint>
#include <functional>
#include <string>

#include "record/file_result.h"
#include "record/progress.h"

namespace quelda {

// Far beyond any real game (a record entry takes 8 bytes, an SGF node 6), and small enough
// that the file and what is decoded from it fit in memory.
inline constexpr int64_t kMaxReadBytes = int64_t{64} << 20;

// Temporary files of a save start with this name and end with 16 random hex digits; they live
// next to the target until the rename and are removed when the save fails.
inline constexpr const char* kTemporaryPrefix = ".quelda.saving-";

struct FileRead {
    FileResult result;
    std::string bytes;
};

// Reads every byte. On failure `result.message` is "没有找到 %1。", "对 %1 的存取被拒绝。",
// the too-large text, or `otherFailure` (also for anything but a regular file), with %1 filled
// in by `path`. `progress`, when set, hears bytes read of the file's size for large files.
FileRead readWholeFile(const std::string& path, const char* otherFailure,
                       const ProgressObserver& progress = {});

// Writes `bytes` to a new temporary file next to the target and renames it over the target, so
// a failure never leaves a damaged or partial file. The path is walked from descriptors (see
// save_target.h): a link is followed to the file it names (created when missing) only when
// nobody but the saver or the folder's owner could have made it. The temporary file has a name
// from the system's secure random source, is created afresh (never through a link) with mode
// 0600 and written while nobody else may open it; only then does it get the target's mode, owner,
// group, access control list and the extended attributes the saver may set, or what the folder
// gives a new file. A hard link to the target keeps the old contents: the rename gives the name a
// new file. Temporary files of the saver's own older than a day in that folder, left by saves
// that were killed, are removed (see leftovers.h). A file the saver may write in a folder it may
// not is written in place, its old contents kept until the new ones are on the disk (see
// in_place_save.h). More than kMaxReadBytes is never written: it could not be opened again.
FileResult writeWholeFile(const std::string& path, const std::string& bytes,
                          const char* otherFailure);

namespace detail {
// Called with the temporary file's name once the contents are in it, before it gets the access
// it is to have: the tests look at it there.
void setTemporaryWrittenHook(std::function<void(const std::string&)> hook);
// writeWholeFile with the temporary names drawn from `nextName` (the tests plant files there).
FileResult writeWholeFile(const std::string& path, const std::string& bytes, const char* otherFailure,
                          const std::function<std::string()>& nextName);
} // namespace detail

} // namespace quelda
