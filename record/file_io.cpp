#include "record/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "record/descriptor.h"
#include "record/file_access.h"
#include "record/file_failure.h"
#include "record/file_messages.h"
#include "record/in_place_save.h"
#include "record/random_name.h"
#include "record/save_target.h"

namespace quelda {

namespace msg {
std::string fillIn(std::string text, std::string_view placeholder, std::string_view value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
} // namespace msg

namespace {

// Names tried before a save gives up: only files planted at the random names make it fail.
constexpr int kTemporaryAttempts = 64;
constexpr size_t kReadChunk = size_t{1} << 20;

// Writes all of `bytes`, going on after short writes and interrupted calls.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string randomTemporaryName() { return randomFileName(kTemporaryPrefix); }

} // namespace

FileRead readWholeFile(const std::string& path, const char* otherFailure, const ProgressObserver& progress) {
    FileRead read;
    auto fail = [&](FileResult result) {
        read.bytes.clear();
        read.result = std::move(result);
        return std::move(read);
    };
    const FileResult tooLarge = fileFailure(msg::kFileTooLarge, path);

    // Looked at before it is opened: opening a pipe or a device may block or act on the device.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return fail(failureFromErrno(errno, path, otherFailure));
    if (!S_ISREG(status.st_mode)) return fail(refusedKind(status.st_mode, path, otherFailure));
    if (status.st_size > kMaxReadBytes) return fail(tooLarge);

    // Non-blocking in case a pipe took the file's place in the meantime.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(failureFromErrno(errno, path, otherFailure));
    if (::fstat(fd.get(), &status) != 0) return fail(fileFailure(otherFailure, path));
    if (!S_ISREG(status.st_mode)) return fail(refusedKind(status.st_mode, path, otherFailure));
    if (status.st_size > kMaxReadBytes) return fail(tooLarge);

    const int64_t expected = status.st_size;
    const bool report = progress && expected > static_cast<int64_t>(kReadChunk);
    read.bytes.reserve(static_cast<size_t>(expected));
    // A file that grows while it is read still stops at the bound.
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(fileFailure(otherFailure, path));
        if (n == 0) break;
        if (static_cast<int64_t>(read.bytes.size()) + n > kMaxReadBytes) return fail(tooLarge);
        read.bytes.append(chunk.data(), static_cast<size_t>(n));
        if (report) progress(std::min<int64_t>(static_cast<int64_t>(read.bytes.size()), expected), expected);
    }
    return read;
}

FileResult writeWholeFile(const std::string& path, const std::string& bytes, const char* otherFailure) {
    return detail::writeWholeFile(path, bytes, otherFailure, randomTemporaryName);
}

namespace detail {

FileResult writeWholeFile(const std::string& path, const std::string& bytes, const char* otherFailure,
                          const std::function<std::string()>& nextName) {
    // What could not be opened again is not written.
    if (static_cast<int64_t>(bytes.size()) > kMaxReadBytes) return fileFailure(otherFailure, path);
    SaveTarget target;
    FileResult refused;
    if (!resolveSaveTarget(path, otherFailure, target, refused)) return refused;
    struct stat& status = target.status;
    if (target.exists && !S_ISREG(status.st_mode)) return refusedKind(status.st_mode, path, otherFailure);
    // Every step below goes through the folder as it was reached, whatever its name points at later.
    const int folder = target.folder.get();
    const std::string& name = target.name;

    // A file the user may not write stays as it is, although its folder would allow the rename.
    // Non-blocking: a pipe put in its place meanwhile must not hold the save; never through a link
    // put there meanwhile. Read too where it may be, for the copy a save in place keeps.
    Descriptor existing;
    if (target.exists) {
        const int flags = O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
        existing.reset(::openat(folder, name.c_str(), O_RDWR | flags));
        if (existing.get() < 0 && errno == EACCES) existing.reset(::openat(folder, name.c_str(), O_WRONLY | flags));
        if (existing.get() < 0) return failureFromErrno(errno == ELOOP ? EACCES : errno, path, otherFailure);
        if (::fstat(existing.get(), &status) != 0) return fileFailure(otherFailure, path);
        if (!S_ISREG(status.st_mode)) return refusedKind(status.st_mode, path, otherFailure);
    }

    // Created afresh, never through a link planted at the name; with the target's permissions
    // (less what the umask takes) from the start, so it is never more open than the target.
    const mode_t createMode = target.exists ? (status.st_mode & 0777) : 0666;
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; attempt < kTemporaryAttempts && out.get() < 0; ++attempt) {
        temporary = nextName();
        if (temporary.empty()) return fileFailure(otherFailure, path);
        const int fd = ::openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, createMode);
        if (fd >= 0) {
            out.reset(fd);
        } else if (errno != EEXIST) {
            const int error = errno;
            // A folder closed to the saver, around a file open to it.
            if (error == EACCES && existing.get() >= 0) {
                const FileResult inPlace = writeInPlace(existing.get(), path, bytes, otherFailure);
                if (!existing.close() && inPlace.ok) return fileFailure(otherFailure, path);
                return inPlace;
            }
            return failureFromErrno(error, path, otherFailure);
        }
    }
    if (out.get() < 0) return fileFailure(otherFailure, path);
    auto discard = [&] { ::unlinkat(folder, temporary.c_str(), 0); };

    // A new file gets what the folder gives new files (the umask, its default access list).
    if (target.exists && !carryOverAccess(existing.get(), status, out.get())) {
        discard();
        return fileFailure(otherFailure, path);
    }
    existing.reset(-1);
    // On the disk before the rename: a crash must leave the old file or the new, never an
    // empty one.
    const bool written = writeAll(out.get(), bytes) && ::fsync(out.get()) == 0;
    if (!out.close() || !written) {
        discard();
        return fileFailure(otherFailure, path);
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        const int error = errno;
        discard();
        return failureFromErrno(error, path, otherFailure);
    }
    // The rename itself on the disk too; a folder that cannot be opened for that still holds it.
    Descriptor folderForSync(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderForSync.get() >= 0) {
        const int synced = ::fsync(folderForSync.get());
        (void)synced;
    }
    return {};
}

} // namespace detail

} // namespace quelda
