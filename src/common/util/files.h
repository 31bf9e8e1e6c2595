// File and folder helpers of the extraction and scan workers: writing a text file with its
// folders, and finding named folders and files in a game folder. A search that finds nothing
// gives an absent value.
#pragma once

#include "common/text/atomic_write.h"
#include "common/util/skipped.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qm::util {

// Writes `data` to `path` as UTF-8 text with the platform's line ends, creating the missing
// folders above it. A path without a folder part is refused. Throws qm::Error.
void save_file(const QString &data, const QString &path);
// The same for bytes already in their file's form; `sync` as for write_file_atomic.
void save_bytes(const QByteArray &bytes, const QString &path, qm::text::Sync sync = qm::text::Sync::Now);

// Called with a folder's path and the names of its subfolders (name order, hidden ones
// included, links to folders listed but never entered); returning true ends the walk.
using FolderVisit = std::function<bool(const QString &folder, const QStringList &subfolders)>;

// Visits `directory`, then every folder below it, depth first in name order. Child paths are
// `folder` joined to the name with the platform's separator. Nothing happens when `directory`
// is not a folder.
void walk_folders(const QString &directory, const FolderVisit &visit);

// The names of the regular files in `folder` (after following links: links to FIFOs, sockets
// and devices, like those things themselves, are left out; with `follow_links` false links are
// left out too), hidden ones included, in name order. Each thing left out that is no regular
// file (a FIFO, socket, device, or a link to one or to nothing) is added to `passed_over`, when
// given, with its path and why; folders and, without `follow_links`, links are not.
QStringList regular_file_names(const QString &folder, bool follow_links = true, SkippedList *passed_over = nullptr);

// Every regular file below `directory` in the order of walk_folders: a folder's own files (name order,
// hidden ones included) before its subfolders. Each folder is listed when the walk reaches it,
// before the caller touches any of the files, and the whole list is made before it returns.
// What was passed over goes to `passed_over` as in regular_file_names.
QStringList walk_files(const QString &directory, SkippedList *passed_over = nullptr);

// directory_path + "/" + file_name when a file or folder of that name exists there (a FIFO,
// socket or device too: reading it is refused with a message naming it).
std::optional<QString> check_file_exists(const QString &directory_path, const QString &file_name);

// The normalised path of the first folder named exactly `target_folder` strictly below
// `directory`, searched top-down and depth first (a match directly below `directory` wins).
std::optional<QString> get_if_folder_exists(const QString &directory, const QString &target_folder);

// For a target "first/second": the normalised path of `second` inside the first visited folder
// whose path text ends with `first` (a plain, case-sensitive test on the text, `directory`
// itself included) and that holds a folder named exactly `second`. Throws qm::Error for a
// target that is not two parts.
std::optional<QString> get_if_subfolder_exists(const QString &directory, const QString &target_folder);

} // namespace qm::util
