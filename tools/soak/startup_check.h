#pragma once
// The start of quelda-cli with a record named on its command line, when no reply came.

#include <string>

#include "tools/soak/cli_pipe.h"

namespace quelda::soak {

// Judges a quelda-cli that did not answer its first command. A named record that ends inside
// its count is no record: the program rightly refuses it, ending at once with status 1, the
// format message on standard error and nothing on standard output. "" when that is what
// happened; otherwise what went wrong, a hang (the program killed after the deadline) included.
std::string judgeSilentStart(CliPipe& cli, const std::string& startRecordPath);

// True when the file at `path` is refused at start-up (it ends inside the record's count).
bool refusedAtStart(const std::string& path);

} // namespace quelda::soak
