/*
 * Turns an errno value or a file mode into a failed FileResult naming the path, with fileFailure
 * building the text for both.
 */
#include "record/file_failure.h"

#include <cerrno>
#include <sys/stat.h>

#include "record/file_messages.h"

namespace quelda {

FileResult fileFailure(const char* text, const std::string& path) {
    return {false, msg::fillIn(text, "%1", path)};
}

// Takes the error by value, so callers can save errno before a cleanup call overwrites it.
FileResult failureFromErrno(int error, const std::string& path, const char* otherFailure) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return fileFailure(msg::kFileNotFound, path);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return fileFailure(msg::kAccessDenied, path);
    // ENOSPC, for one, ends here with the command's own text.
    default:
        return fileFailure(otherFailure, path);
    }
}

FileResult refusedKind(mode_t mode, const std::string& path, const char* otherFailure) {
    return S_ISDIR(mode) ? fileFailure(msg::kAccessDenied, path) : fileFailure(otherFailure, path);
}

} // namespace quelda
