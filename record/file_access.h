#pragma once
// Who may do what with a file a save puts in place of another: the replaced file's owner, group,
// mode, access control list and the extended attributes the saver may set, and nothing more.

#include <sys/stat.h>

namespace quelda {

// Gives the new file `to` what the replaced file `from` (open, as described by `target`) had.
// A folder's default access list is the rule for files made there, not for one that replaces
// another: entries the new file inherited are taken away when the replaced file had none.
// Set-id bits and file capabilities are not carried: the new contents are the saver's. A group
// that cannot be kept gets no more rights than everyone else. False when an inherited entry
// could not be taken away: the new file would be open to more people than the old one.
bool carryOverAccess(int from, const struct stat& target, int to);

// Gives `to`, made with mode 0600 in `folder`, what the folder gives a file made there afresh:
// the umask's mode, or the mode and entries of the folder's default access list. The system
// works that out itself, for an empty file made beside it and removed at once. False when that
// file could not be made or its access not carried over.
bool giveNewFileAccess(int folder, int to);

} // namespace quelda
