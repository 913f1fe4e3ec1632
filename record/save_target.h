#pragma once
// Where a save writes. The path is walked one component at a time from descriptors, never by
// name again, so that the link or folder that was checked is the one that is used: a neighbour
// who swaps links while the save runs cannot send it elsewhere.

#include <string>
#include <sys/stat.h>

#include "record/descriptor.h"
#include "record/file_result.h"

namespace quelda {

// Links followed before a save gives up, as the kernel does for a path.
inline constexpr int kMaxLinkHops = 40;

struct SaveTarget {
    Descriptor folder;       // the folder that holds the target (O_PATH)
    std::string name;        // the target's name there: never a link, ".", ".." or empty
    bool exists = false;
    struct stat status {};   // the target's, when it exists
};

// Walks `path` from the current folder (or the root), following a link only when nobody but
// the saver or the folder's owner could have put it there: in a sticky folder, or one its group
// or everyone may write, another user's link is refused, wherever it stands in the path (the
// kernel's rule for sticky folders, taken for every shared one). A dangling link of the saver's
// own leads to the file it names, which the save creates. On failure `failed` has the text.
bool resolveSaveTarget(const std::string& path, const char* otherFailure, SaveTarget& target,
                       FileResult& failed);

} // namespace quelda
