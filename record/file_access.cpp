#include "record/file_access.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "record/descriptor.h"
#include "record/file_io.h"
#include "record/random_name.h"

namespace quelda {

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";
// Names tried for the empty file before giving up: only files planted at random names fail it.
constexpr int kSampleAttempts = 8;

// Either may be refused (EPERM); the saver's own owner or group then stays.
void carryOverOwnership(int to, const struct stat& target) {
    if (::fchown(to, target.st_uid, target.st_gid) != 0) {
        const int groupOnly = ::fchown(to, static_cast<uid_t>(-1), target.st_gid);
        (void)groupOnly;
    }
}

// The replaced file's attributes that the saver may set; returns whether it had an access list.
bool carryOverAttributes(int from, int to) {
    bool hadAccessList = false;
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0) return false;
    std::vector<char> names(static_cast<size_t>(size));
    size = ::flistxattr(from, names.data(), names.size());
    if (size <= 0) return false;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        if (std::string_view(name) == "security.capability") continue;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0) continue;
        value.resize(static_cast<size_t>(length));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0) continue;
        if (std::string_view(name) == kAccessList) hadAccessList = true;
        // One the saver may not set (another's namespace, a full disk) is left behind.
        const int set = ::fsetxattr(to, name, value.data(), static_cast<size_t>(got), 0);
        (void)set;
    }
    return hadAccessList;
}

// The mode puts back the group bits an access list's mask stood for.
void carryOverMode(int to, const struct stat& target) {
    struct stat made {};
    mode_t mode = target.st_mode & 0777;
    if (::fstat(to, &made) != 0 || made.st_gid != target.st_gid)
        mode = (mode & ~mode_t{070}) | (mode & 070 & ((mode & 07) << 3));
    // Should the mode not take, the file keeps the one it was made with, which is no wider.
    const int changed = ::fchmod(to, mode);
    (void)changed;
}

} // namespace

bool carryOverAccess(int from, const struct stat& target, int to) {
    carryOverOwnership(to, target);
    // Entries inherited from the folder's default list go: none there, or no lists on this
    // file system, is what was wanted.
    if (!carryOverAttributes(from, to) && ::fremovexattr(to, kAccessList) != 0 && errno != ENODATA &&
        errno != EOPNOTSUPP)
        return false;
    carryOverMode(to, target);
    return true;
}

bool giveNewFileAccess(int folder, int to) {
    for (int attempt = 0; attempt < kSampleAttempts; ++attempt) {
        // The temporary prefix: should the program be killed before the removal, the file is
        // swept away as a partial save would be.
        const std::string name = randomFileName(kTemporaryPrefix);
        if (name.empty()) return false;
        Descriptor sample(::openat(folder, name.c_str(),
                                   O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
        if (sample.get() < 0 && errno == EEXIST) continue;
        if (sample.get() < 0) return false;
        // Looked at through the descriptor: what another user does to the name meanwhile is not it.
        struct stat made {};
        const bool given = ::fstat(sample.get(), &made) == 0 && carryOverAccess(sample.get(), made, to);
        ::unlinkat(folder, name.c_str(), 0);
        return given;
    }
    return false;
}

} // namespace quelda
