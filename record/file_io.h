#pragma once
// Whole-file reads and atomic whole-file writes, with the user's text for each failure.

#include <string>

#include "file_result.h"

namespace quelda {

struct FileRead {
    FileResult result;
    std::string bytes;
};

// Reads every byte. On failure `result.message` is "没有找到 %1。", "对 %1 的存取被拒绝。"
// or `otherFailure`, with %1 filled in by `path`.
FileRead readWholeFile(const std::string& path, const char* otherFailure);

// Writes `bytes` to a temporary file next to the target and renames it over the target, so a
// failure never leaves a damaged or partial file. A device or pipe is written directly.
FileResult writeWholeFile(const std::string& path, const std::string& bytes,
                          const char* otherFailure);

} // namespace quelda
