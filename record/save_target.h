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

// Walks `path` from the current folder (or the root). Where another user may have put a name in
// the saver's way (in a sticky folder, or one its group or everyone may write) a link or a folder
// is taken only when it is the saver's, root's or the folder owner's (the kernel's rule for links
// in sticky folders, taken for folders and for every shared folder); once the walk has taken
// another user's link or folder there, every link and folder after it is held to the same rule,
// wherever it stands. A dangling link of the saver's own leads to the file it names, which the
// save creates. On failure `failed` has the text.
bool resolveSaveTarget(const std::string& path, const char* otherFailure, SaveTarget& target,
                       FileResult& failed);

} // namespace quelda
