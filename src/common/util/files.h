// File and folder helpers of the extraction and scan workers: writing a text file with its
// folders, and finding named folders and files in a game folder. A search that finds nothing
// gives an absent value.
#pragma once

#include <QString>

#include <optional>

namespace qm::util {

// Writes `data` to `path` as UTF-8 text with the platform's line ends, creating the missing
// folders above it. A path without a folder part is refused. Throws qm::Error.
void save_file(const QString &data, const QString &path);

// directory_path + "/" + file_name when a file or folder of that name exists there.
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
