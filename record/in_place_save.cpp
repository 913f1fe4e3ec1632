#include "record/in_place_save.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "record/descriptor.h"
#include "record/file_failure.h"
#include "record/file_io.h"
#include "record/file_messages.h"
#include "record/random_name.h"

namespace quelda {

namespace {

constexpr size_t kCopyChunk = size_t{1} << 20;
// Enough of the target's name to tell the copies apart; the rest of the name limit is the suffix's.
constexpr size_t kCopyNameBytes = 200;

std::function<void(detail::InPlaceStep)>& stepHook() {
    static std::function<void(detail::InPlaceStep)> hook;
    return hook;
}

void reached(detail::InPlaceStep step) {
    if (stepHook()) stepHook()(step);
}

bool writeAllAt(int fd, const char* data, size_t size, off_t at) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The first `size` bytes of `from` over those of `to`.
bool copyBytes(int from, int to, off_t size) {
    std::string chunk(kCopyChunk, '\0');
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(from, chunk.data(), static_cast<size_t>(std::min<off_t>(size - at, kCopyChunk)), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !writeAllAt(to, chunk.data(), static_cast<size_t>(n), at)) return false;
        at += n;
    }
    return true;
}

// The cache folder, made when missing: the saver's own and closed to everyone else.
Descriptor openRecoveryFolder() {
    const std::string folder = recoveryFolder();
    if (folder.empty()) return Descriptor();
    for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return Descriptor();
        if (slash == std::string::npos) break;
    }
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || status.st_uid != ::geteuid()) return Descriptor();
    if ((status.st_mode & 077) != 0 && ::fchmod(fd.get(), 0700) != 0) return Descriptor();
    return fd;
}

// The old contents, in the cache folder under their own name once they are whole and on the disk.
class KeptCopy {
public:
    bool make(int from, off_t size, const std::string& targetPath) {
        folder_ = openRecoveryFolder();
        if (folder_.get() < 0) return false;
        const std::string partial = randomFileName(kTemporaryPrefix);
        const std::string name =
            randomFileName(std::filesystem::path(targetPath).filename().string().substr(0, kCopyNameBytes) + ".");
        if (partial.empty() || name.empty()) return false;
        fd_.reset(::openat(folder_.get(), partial.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (fd_.get() < 0) return false;
        if (!copyBytes(from, fd_.get(), size) || ::fsync(fd_.get()) != 0 ||
            ::renameat(folder_.get(), partial.c_str(), folder_.get(), name.c_str()) != 0) {
            ::unlinkat(folder_.get(), partial.c_str(), 0);
            return false;
        }
        name_ = name;
        if (::fsync(folder_.get()) != 0) return false;   // the copy is there, but maybe not after a crash
        return true;
    }
    int fd() const { return fd_.get(); }
    std::string path() const { return recoveryFolder() + "/" + name_; }
    void discard() {
        if (!name_.empty()) ::unlinkat(folder_.get(), name_.c_str(), 0);
        name_.clear();
    }

private:
    Descriptor folder_;
    Descriptor fd_;
    std::string name_;
};

bool beyondSizeLimit(off_t size) {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(size) > limit.rlim_cur;
}

} // namespace

std::string recoveryFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/quelda";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
        home = h;
    } else if (const struct passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.cache/quelda";
}

namespace detail {
void setInPlaceStepHook(std::function<void(InPlaceStep)> hook) { stepHook() = std::move(hook); }
} // namespace detail

FileResult writeInPlace(int fd, const std::string& path, const std::string& bytes, const char* otherFailure) {
    const FileResult failed = fileFailure(otherFailure, path);
    struct stat old {};
    if (::fstat(fd, &old) != 0) return failed;
    const off_t oldSize = old.st_size;
    const off_t newSize = static_cast<off_t>(bytes.size());
    // A write past the limit would stop half-way; the copy is bound by it too.
    if (beyondSizeLimit(std::max(oldSize, newSize))) return failed;

    KeptCopy copy;
    if (!copy.make(fd, oldSize, path)) {
        copy.discard();
        return failed;
    }
    reached(detail::InPlaceStep::Copied);
    // The room for the new length is taken before a byte of the old contents is overwritten: on a
    // full disk the write would stop half-way.
    bool done = newSize == 0 || ::posix_fallocate(fd, 0, newSize) == 0;
    if (done) {
        reached(detail::InPlaceStep::Reserved);
        done = writeAllAt(fd, bytes.data(), bytes.size(), 0);
    }
    if (done) {
        reached(detail::InPlaceStep::Written);
        done = ::fsync(fd) == 0 && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0;
    }
    if (done) {
        copy.discard();
        return {};
    }
    const bool restored = copyBytes(copy.fd(), fd, oldSize) && ::ftruncate(fd, oldSize) == 0 && ::fsync(fd) == 0;
    if (restored) {
        copy.discard();
        return failed;
    }
    return {false, msg::fillIn(msg::kSaveFailedCopyKept, "%2", copy.path())};
}

} // namespace quelda
