#pragma once
// The user's text for a failed file operation, from the cause the system gives.

#include <string>
#include <sys/types.h>

#include "record/file_result.h"

namespace quelda {

// `text` with %1 filled in by `path`.
FileResult fileFailure(const char* text, const std::string& path);
// The text for the cause of a failed open or create, as errno tells it: not found, access
// denied, or `otherFailure`.
FileResult failureFromErrno(int error, const std::string& path, const char* otherFailure);
// A folder gets the access-denied text, the one opening it gives (EISDIR); pipes, devices and
// sockets get the command's own text.
FileResult refusedKind(mode_t mode, const std::string& path, const char* otherFailure);

} // namespace quelda
