#pragma once

#include <string>

namespace quelda {

// Outcome of a file operation. `message` is the text to show ("" when nothing is shown); in it
// %1 is already replaced by the path as given. A load that succeeded may still carry a message
// (an incomplete record file).
struct FileResult {
    bool ok = true;
    std::string message;
};

} // namespace quelda
