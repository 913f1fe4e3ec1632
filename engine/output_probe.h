#pragma once
// Whether a running child still holds its output open. QProcess says nothing of a child that
// closed its output (and its error, which shares the pipe) but keeps running, so the child's
// descriptors are looked at where the system shows them.

#include <string>

namespace quelda {

enum class OutputState {
    Open,
    Closed,
    Unknown,   // the system does not say (no /proc, or the entries may not be read)
};

// The state of the output and error descriptors (1 and 2) listed in `descriptorFolder`, such as
// "/proc/123/fd/". Only entries that are known to be missing mean closed: a folder that cannot
// be read (an engine under another user id, or one that is not dumpable) says nothing.
OutputState outputStateIn(const std::string& descriptorFolder);

// The same for a process id, through /proc where there is one; Unknown elsewhere.
OutputState outputStateOf(long long pid);

} // namespace quelda
