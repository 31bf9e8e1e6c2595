// Lexical path normalisation (no file-system access): runs of separators become one, "."
// segments go, a name followed by ".." is folded away with it, a trailing separator is dropped,
// and a relative path stays relative. Letter case and drive letters are kept as written.
#pragma once

#include <QString>

namespace qm::text {

// "/" only. An empty path becomes "."; exactly two leading slashes are kept (POSIX leaves their
// meaning open), three or more become one; ".." directly below the root is dropped.
QString normpath_posix(const QString &path);

// "/" and "\" both separate and the result uses "\". A drive ("C:") or UNC share
// ("\\server\share") prefix is kept; "\\.\" and "\\?\" device paths are returned untouched.
QString normpath_windows(const QString &path);

// The variant of the platform the program runs on.
QString normpath(const QString &path);

// Everything before the last separator ("/", and on Windows also "\"); empty when there is none.
QString folder_part(const QString &path);

// The lower-cased ending of a path's last component, from its last dot on, as the pages tell
// document kinds by it: "a/en_us.JSON" gives ".json", "file." gives ".", and a name with no dot
// after its leading dots (".json", "noext") gives the empty text.
QString extension_of(const QString &path);

} // namespace qm::text
