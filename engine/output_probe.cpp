/*
 * Looks up descriptors 1 and 2 in a process's descriptor folder and combines the two findings into
 * one output state.
 */
#include "engine/output_probe.h"

#include <cerrno>

#include <unistd.h>

namespace quelda {

namespace {

enum class Entry { Present, Missing, Unreadable };

Entry entryAt(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0) return Entry::Present;
    // Only ENOENT proves absence; another error, such as a denied permission, proves nothing.
    return errno == ENOENT ? Entry::Missing : Entry::Unreadable;
}

} // namespace

OutputState outputStateIn(const std::string& descriptorFolder) {
    // A folder that cannot be searched makes every entry look missing: ask the folder first.
    if (::access(descriptorFolder.c_str(), X_OK) != 0) return OutputState::Unknown;
    // The number is appended directly, so the folder must end with a slash.
    const Entry out = entryAt(descriptorFolder + "1");
    const Entry err = entryAt(descriptorFolder + "2");
    if (out == Entry::Present || err == Entry::Present) return OutputState::Open;
    if (out == Entry::Missing && err == Entry::Missing) return OutputState::Closed;
    // One missing and one unreadable entry lands here.
    return OutputState::Unknown;
}

OutputState outputStateOf(long long pid) {
#ifdef __linux__
    if (pid <= 0) return OutputState::Unknown;
    return outputStateIn("/proc/" + std::to_string(pid) + "/fd/");
#else
    (void)pid;
    return OutputState::Unknown;
#endif
}

} // namespace quelda
