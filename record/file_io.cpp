#include "record/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <vector>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "record/file_messages.h"

namespace fs = std::filesystem;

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

FileResult failure(const char* text, const std::string& path) {
    return {false, msg::fillIn(text, "%1", path)};
}

// The text for the cause of a failed open or create, as errno tells it.
FileResult causeOf(int error, const std::string& path, const char* otherFailure) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return failure(msg::kFileNotFound, path);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return failure(msg::kAccessDenied, path);
    default:
        return failure(otherFailure, path);
    }
}

// A folder gets the access-denied text, the one opening it gives (EISDIR); pipes, devices and
// sockets get the command's own text.
FileResult refusedKind(mode_t mode, const std::string& path, const char* otherFailure) {
    return S_ISDIR(mode) ? failure(msg::kAccessDenied, path) : failure(otherFailure, path);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, so that a failed close (a late write error) can be seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// From the system's secure source: names another user could predict would let them plant files
// at the next ones. Empty when the source fails, which fails the save.
std::string randomTemporaryName() {
    uint64_t bits = 0;
    for (size_t got = 0; got < sizeof bits;) {
        const ssize_t n = ::getrandom(reinterpret_cast<char*>(&bits) + got, sizeof bits - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        got += static_cast<size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 16; ++i, bits >>= 4) name += kDigits[bits & 15];
    return name;
}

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

// The replaced file's owner and group where the saver may give them.
void carryOverOwnership(int fd, const struct stat& target) {
    // Either may be refused (EPERM); the saver's own owner or group then stays.
    if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
        const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
        (void)groupOnly;
    }
}

// The replaced file's permissions. A group that could not be carried over gets no more than
// everyone else.
void carryOverMode(int fd, const struct stat& target) {
    struct stat made {};
    mode_t mode = target.st_mode & 0777;
    if (::fstat(fd, &made) != 0 || made.st_gid != target.st_gid)
        mode = (mode & ~mode_t{070}) | (mode & 070 & ((mode & 07) << 3));
    // Set-id bits are not carried: the new contents are the saver's. Should the mode not take,
    // the file keeps the one it was made with, which is no wider.
    const int changed = ::fchmod(fd, mode);
    (void)changed;
}

} // namespace

FileRead readWholeFile(const std::string& path, const char* otherFailure, const ProgressObserver& progress) {
    FileRead read;
    auto fail = [&](FileResult result) {
        read.bytes.clear();
        read.result = std::move(result);
        return std::move(read);
    };
    const FileResult tooLarge = failure(msg::kFileTooLarge, path);

    // Looked at before it is opened: opening a pipe or a device may block or act on the device.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return fail(causeOf(errno, path, otherFailure));
    if (!S_ISREG(status.st_mode)) return fail(refusedKind(status.st_mode, path, otherFailure));
    if (status.st_size > kMaxReadBytes) return fail(tooLarge);

    // Non-blocking in case a pipe took the file's place in the meantime.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(causeOf(errno, path, otherFailure));
    if (::fstat(fd.get(), &status) != 0) return fail(failure(otherFailure, path));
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
        if (n < 0) return fail(failure(otherFailure, path));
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

namespace {

// Links followed before a save gives up, as the kernel does for a path.
constexpr int kMaxLinkHops = 40;

struct SaveTarget {
    fs::path path;        // the file to replace or create, never a link
    bool exists = false;
    struct stat status {};
};

// Follows links at the target, but only those of the saver or of the folder's owner: in a
// shared folder another user's link could otherwise send the save onto any file the saver may
// write (the kernel's rule for links in sticky folders, taken for every folder). A dangling
// link of the saver's own leads to the file it names, which the save creates.
bool resolveTarget(const std::string& path, SaveTarget& target, FileResult& failed, const char* otherFailure) {
    fs::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                failed = causeOf(errno, path, otherFailure);
                return false;
            }
            target.path = current;
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.path = current;
            target.exists = true;
            target.status = status;
            return true;
        }
        const fs::path folder = current.has_parent_path() ? current.parent_path() : fs::path(".");
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) != 0 ||
            (status.st_uid != ::geteuid() && status.st_uid != folderStatus.st_uid)) {
            failed = failure(otherFailure, path);
            return false;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec || next.empty()) {
            failed = failure(otherFailure, path);
            return false;
        }
        current = next.is_absolute() ? next : folder / next;
    }
    failed = failure(otherFailure, path);
    return false;
}

// The extended attributes of the replaced file that the saver may set: its access control list
// and the user's own attributes keep what others may do with the file. File capabilities are
// not carried, as set-id bits are not.
void carryOverAttributes(const fs::path& from, int fd) {
    ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<size_t>(size));
    size = ::llistxattr(from.c_str(), names.data(), names.size());
    if (size <= 0) return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        if (std::string_view(name) == "security.capability") continue;
        const ssize_t length = ::lgetxattr(from.c_str(), name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<size_t>(length));
        const ssize_t got = ::lgetxattr(from.c_str(), name, value.data(), value.size());
        if (got < 0) continue;
        // One the saver may not set (another's namespace, a full disk) is left behind.
        const int set = ::fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0);
        (void)set;
    }
}

// For a file the saver may write in a folder it may not: written where it is, as editors do.
// A failure here can leave the file damaged, which the message says; the game stays in memory.
FileResult writeInPlace(int fd, const std::string& path, const std::string& bytes, const char* otherFailure) {
    const bool written = ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                         ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    return written ? FileResult{} : failure(otherFailure, path);
}

} // namespace

namespace detail {

FileResult writeWholeFile(const std::string& path, const std::string& bytes, const char* otherFailure,
                          const std::function<std::string()>& nextName) {
    if (path.empty()) return failure(msg::kFileNotFound, path);
    // What could not be opened again is not written.
    if (static_cast<int64_t>(bytes.size()) > kMaxReadBytes) return failure(otherFailure, path);
    SaveTarget target;
    FileResult refused;
    if (!resolveTarget(path, target, refused, otherFailure)) return refused;
    struct stat& status = target.status;
    if (target.exists && !S_ISREG(status.st_mode)) return refusedKind(status.st_mode, path, otherFailure);

    const std::string name = target.path.filename().string();
    if (name.empty() || name == "." || name == "..") return failure(msg::kFileNotFound, path);
    const fs::path folderPath = target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");

    // Every step below goes through the folder as opened now, whatever its name points at later.
    Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return causeOf(errno, path, otherFailure);

    // A file the user may not write stays as it is, although its folder would allow the rename.
    // Non-blocking: a pipe put in its place meanwhile must not hold the save; never through a link
    // put there meanwhile.
    Descriptor existing;
    if (target.exists) {
        existing.reset(::openat(folder.get(), name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
        if (existing.get() < 0) return causeOf(errno == ELOOP ? EACCES : errno, path, otherFailure);
        if (::fstat(existing.get(), &status) != 0) return failure(otherFailure, path);
        if (!S_ISREG(status.st_mode)) return refusedKind(status.st_mode, path, otherFailure);
    }

    // Created afresh, never through a link planted at the name; with the target's permissions
    // (less what the umask takes) from the start, so it is never more open than the target.
    const mode_t createMode = target.exists ? (status.st_mode & 0777) : 0666;
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; attempt < kTemporaryAttempts && out.get() < 0; ++attempt) {
        temporary = nextName();
        if (temporary.empty()) return failure(otherFailure, path);
        const int fd = ::openat(folder.get(), temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, createMode);
        if (fd >= 0) {
            out.reset(fd);
        } else if (errno != EEXIST) {
            const int error = errno;
            // A folder closed to the saver, around a file open to it.
            if (error == EACCES && existing.get() >= 0) {
                const FileResult inPlace = writeInPlace(existing.get(), path, bytes, otherFailure);
                if (!existing.close() && inPlace.ok) return failure(otherFailure, path);
                return inPlace;
            }
            return causeOf(error, path, otherFailure);
        }
    }
    if (out.get() < 0) return failure(otherFailure, path);
    auto discard = [&] { ::unlinkat(folder.get(), temporary.c_str(), 0); };

    if (target.exists) {
        carryOverOwnership(out.get(), status);
        carryOverAttributes(target.path, out.get());
        // The access list set the group bits; the mode puts back the ones ownership allowed.
        carryOverMode(out.get(), status);
    }
    existing.reset(-1);
    // On the disk before the rename: a crash must leave the old file or the new, never an
    // empty one.
    const bool written = writeAll(out.get(), bytes) && ::fsync(out.get()) == 0;
    if (!out.close() || !written) {
        discard();
        return failure(otherFailure, path);
    }
    if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        const int error = errno;
        discard();
        return causeOf(error, path, otherFailure);
    }
    // The rename itself on the disk too; a folder that cannot be opened for that still holds it.
    Descriptor folderForSync(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderForSync.get() >= 0) {
        const int synced = ::fsync(folderForSync.get());
        (void)synced;
    }
    return {};
}

} // namespace detail

} // namespace quelda
