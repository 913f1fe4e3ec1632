#include "record/save_target.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "record/file_failure.h"
#include "record/file_messages.h"

namespace quelda {

namespace {

// The names between slashes, without the empty ones and ".".
std::vector<std::string> componentsOf(std::string_view path) {
    std::vector<std::string> parts;
    for (size_t from = 0; from <= path.size();) {
        size_t to = path.find('/', from);
        if (to == std::string_view::npos) to = path.size();
        const std::string_view part = path.substr(from, to - from);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        from = to + 1;
    }
    return parts;
}

// A path whose last component is empty, "." or ".." names a folder, never a file to write.
bool namesFolder(std::string_view path) {
    const std::string_view last = path.substr(path.rfind('/') + 1);
    return last.empty() || last == "." || last == "..";
}

// A sticky folder, or one its group or everyone may write: names there may be anyone's doing.
bool isShared(const struct stat& folder) { return (folder.st_mode & (S_ISVTX | S_IWGRP | S_IWOTH)) != 0; }

// Whose links and folders are taken where others may have put them: the saver's, root's, and
// those of the folder's owner, who may change anything in it anyway.
bool isTrustedOwner(uid_t owner, const struct stat& folder) {
    return owner == ::geteuid() || owner == 0 || owner == folder.st_uid;
}

// The text of the link that `link` (O_PATH, not followed) holds: the one whose owner was looked at.
bool readLink(int link, off_t size, std::string& text) {
    text.assign(static_cast<size_t>(size > 0 ? size : 255) + 1, '\0');
    const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
    // A link that grew since it was looked at is not the one that was looked at.
    if (n <= 0 || static_cast<size_t>(n) >= text.size()) return false;
    text.resize(static_cast<size_t>(n));
    return true;
}

} // namespace

bool resolveSaveTarget(const std::string& path, const char* otherFailure, SaveTarget& target,
                       FileResult& failed) {
    auto fail = [&](FileResult result) {
        failed = std::move(result);
        return false;
    };
    if (path.empty() || namesFolder(path)) return fail(fileFailure(msg::kFileNotFound, path));

    Descriptor at(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (at.get() < 0) return fail(failureFromErrno(errno, path, otherFailure));
    const std::vector<std::string> parts = componentsOf(path);
    std::deque<std::string> pending(parts.begin(), parts.end());
    int hops = 0;
    // Set once the walk has taken, in a folder others may change, a link or a folder of another
    // user's: whatever lies beyond it is that user's to arrange, and is looked at as a shared
    // folder's entries are.
    bool beyond = false;
    // Whether a link or a folder of `owner`'s met in `folder` may be taken. Where others may have
    // put it there (a shared folder, or anywhere beyond), only those isTrustedOwner names are.
    auto mayEnter = [&](const struct stat& folder, uid_t owner) {
        if (!beyond && !isShared(folder)) return true;
        if (!isTrustedOwner(owner, folder)) return false;
        beyond = beyond || (owner != ::geteuid() && owner != 0);
        return true;
    };
    while (!pending.empty()) {
        const std::string name = std::move(pending.front());
        pending.pop_front();
        const bool last = pending.empty();
        struct stat folder {};
        if (::fstat(at.get(), &folder) != 0) return fail(fileFailure(otherFailure, path));
        if (name == "..") {
            // Only from a link's text: the path's own last component was checked above.
            if (last) return fail(refusedKind(S_IFDIR, path, otherFailure));
            Descriptor up(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            struct stat above {};
            if (up.get() < 0) return fail(failureFromErrno(errno, path, otherFailure));
            if (::fstat(up.get(), &above) != 0 || !mayEnter(folder, above.st_uid))
                return fail(fileFailure(otherFailure, path));
            at = std::move(up);
            continue;
        }
        Descriptor node(::openat(at.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (node.get() < 0) {
            if (errno == ENOENT && last) {
                target.folder = std::move(at);
                target.name = name;
                target.exists = false;
                return true;
            }
            return fail(failureFromErrno(errno, path, otherFailure));
        }
        struct stat status {};
        if (::fstat(node.get(), &status) != 0) return fail(fileFailure(otherFailure, path));
        if (last && !S_ISLNK(status.st_mode)) {
            // The target itself is replaced by a new file, never written through (but see in_place_save.h).
            target.folder = std::move(at);
            target.name = name;
            target.exists = true;
            target.status = status;
            return true;
        }
        if (!S_ISLNK(status.st_mode) && !S_ISDIR(status.st_mode))
            return fail(failureFromErrno(ENOTDIR, path, otherFailure));
        if (!mayEnter(folder, status.st_uid)) return fail(fileFailure(otherFailure, path));
        if (S_ISLNK(status.st_mode)) {
            std::string text;
            if (++hops > kMaxLinkHops || !readLink(node.get(), status.st_size, text))
                return fail(fileFailure(otherFailure, path));
            if (last && namesFolder(text)) return fail(refusedKind(S_IFDIR, path, otherFailure));
            if (text.front() == '/') {
                at.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (at.get() < 0) return fail(failureFromErrno(errno, path, otherFailure));
            }
            const std::vector<std::string> more = componentsOf(text);
            pending.insert(pending.begin(), more.begin(), more.end());
            continue;
        }
        at = std::move(node);
    }
    // A link whose text holds no name at all ("/", "."): a folder.
    return fail(refusedKind(S_IFDIR, path, otherFailure));
}

} // namespace quelda
