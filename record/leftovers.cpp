#include "record/leftovers.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "record/descriptor.h"
#include "record/file_io.h"
#include "record/in_place_save.h"
#include "record/random_name.h"

namespace quelda {

namespace {

// The name of a whole copy: the target's name, a dot and the random digits.
bool isCopyName(std::string_view name) {
    constexpr size_t kDigits = 16;
    return name.size() > kDigits + 1 && name[name.size() - kDigits - 1] == '.' &&
           isRandomFileName(name, name.substr(0, name.size() - kDigits));
}

// Removes the entries of `folder` that `named` accepts and that are the saver's own regular
// files, last written more than `age` ago. Each is looked at without following a link.
template <typename Named>
void removeOld(int folder, std::chrono::hours age, Named named) {
    Descriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.get() < 0) return;
    DIR* entries = ::fdopendir(listing.get());
    if (!entries) return;
    listing.release();
    const time_t before = std::time(nullptr) - static_cast<time_t>(std::chrono::seconds(age).count());
    while (const struct dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!named(name)) continue;
        struct stat status {};
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < before) {
            const int removed = ::unlinkat(::dirfd(entries), entry->d_name, 0);
            (void)removed;   // gone already, or not ours to remove after all
        }
    }
    ::closedir(entries);
}

bool isPartialName(std::string_view name) { return isRandomFileName(name, kTemporaryPrefix); }

} // namespace

void removeStalePartialSaves(int folder) { removeOld(folder, kPartialSaveKeptFor, isPartialName); }

void removeOldRecoveryCopies() {
    const std::string path = recoveryFolder();
    if (path.empty()) return;
    // Never through a link: the folder is the saver's own (in_place_save.cpp makes it so).
    Descriptor folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid()) return;
    removeOld(folder.get(), kRecoveryCopyKeptFor,
              [](std::string_view name) { return isPartialName(name) || isCopyName(name); });
}

void startRemovingOldRecoveryCopies() {
    try {
        std::thread(removeOldRecoveryCopies).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the copies wait for the next start.
    }
}

} // namespace quelda
