// The reach of the file browser's operations: an entry may be renamed, created, deleted or
// written only when it lies below the work folder, on disk and not only by its spelling.
#pragma once

#include <QString>

namespace qm::util {

// How a link that is the path's last part counts.
enum class FinalLink {
    Entry,  // the link itself: renaming or deleting it touches only the link
    Target, // what it points at: writing through it writes there
};

// True when `path` names something strictly below `folder` (the folder itself is not below
// it), both taken as the system takes them: relative paths from the current folder, links in
// the folders on the way followed, ".." leaving the folder it follows (after that folder's
// links), "." nothing. The path need not exist; a part that does not exist is taken by its
// name. A folder that does not exist holds nothing, and a path whose links cannot be resolved
// (a loop) is not below anything.
bool is_below_work_folder(const QString &folder, const QString &path, FinalLink last = FinalLink::Entry);

} // namespace qm::util
