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
#include "record/leftovers.h"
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

std::function<void(const std::string&)>& temporaryWrittenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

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

    // Read straight into a buffer of the file's size: a larger one, set up for every read, would
    // cost more than the read itself for the small files records are.
    const int64_t expected = status.st_size;
    const bool report = progress && expected > static_cast<int64_t>(kReadChunk);
    read.bytes.resize(static_cast<size_t>(expected));
    size_t got = 0;
    // What a file that grows while it is read has beyond its size; it still stops at the bound.
    char grown[4096];
    for (;;) {
        const bool sized = got < read.bytes.size();
        char* into = sized ? read.bytes.data() + got : grown;
        const size_t room = sized ? std::min(read.bytes.size() - got, kReadChunk) : sizeof grown;
        const ssize_t n = ::read(fd.get(), into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(fileFailure(otherFailure, path));
        if (n == 0) break;
        if (static_cast<int64_t>(got) + n > kMaxReadBytes) return fail(tooLarge);
        if (!sized) read.bytes.append(grown, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
        if (report) progress(std::min<int64_t>(static_cast<int64_t>(got), expected), expected);
    }
    read.bytes.resize(got);
    return read;
}

FileResult writeWholeFile(const std::string& path, const std::string& bytes, const char* otherFailure) {
    return detail::writeWholeFile(path, bytes, otherFailure, randomTemporaryName);
}

namespace detail {

void setTemporaryWrittenHook(std::function<void(const std::string&)> hook) {
    temporaryWrittenHook() = std::move(hook);
}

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

    // Created afresh, never through a link planted at the name, and open to the saver alone while
    // the contents go in: a mode of 0600 leaves nothing to what a folder's default access list
    // would give others (its entries count only as far as the group bits allow).
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; attempt < kTemporaryAttempts && out.get() < 0; ++attempt) {
        temporary = nextName();
        if (temporary.empty()) return fileFailure(otherFailure, path);
        const int fd = ::openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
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
    // What saves killed here before left behind; the folder is known to take new files now.
    removeStalePartialSaves(folder);

    if (!writeAll(out.get(), bytes)) {
        discard();
        return fileFailure(otherFailure, path);
    }
    if (temporaryWrittenHook()) temporaryWrittenHook()(temporary);
    // Only now the access it is to have: the replaced file's, or what the folder gives a new file.
    const bool given = target.exists ? carryOverAccess(existing.get(), status, out.get())
                                     : giveNewFileAccess(folder, out.get());
    existing.reset(-1);
    // On the disk before the rename: a crash must leave the old file or the new, never an
    // empty one.
    const bool synced = given && ::fsync(out.get()) == 0;
    if (!out.close() || !synced) {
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
