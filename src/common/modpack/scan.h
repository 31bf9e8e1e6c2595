// The scan of a modpack's game folder: which mods no Chinese resource pack covers, which FTB
// Quests files and which BetterQuesting database it holds. It only reads; a jar or pack zip that
// cannot be read, and anything of a wanted name that is no regular file, is skipped and named,
// and the rest of the modpack is still scanned.
#pragma once

#include "common/modpack/observer.h"
#include "common/sources/mod.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm::modpack {

struct ScanResult
{
    std::vector<qm::sources::Mod> un_trans_mod_list; // in the order the jars were found
    QStringList ftbq_list;                            // every "*.snbt" below the FTB Quests folder
    QStringList bq_list;                              // "<folder>/DefaultQuests.json", at most one,
                                                      // only when it is a regular file
    QString ftbq_folder;                              // the FTB Quests folder, empty when none
    SkippedList skipped;
};

// Files below `folder` (at any depth; links to folders are not entered) whose name ends with
// `suffix` and that are regular files after following links: the folder's own files in name
// order, then each subfolder's tree in turn. Letter case counts except on Windows. With
// `refused`, every other thing of such a name (FIFO, socket, device, a link to one or to
// nothing) is added to it with the reader's reason, and none of them is opened.
QStringList find_files(const QString &folder, const QString &suffix, SkippedList *refused = nullptr);

// The number of characters of a text as a reader counts them (code points, not UTF-16 units).
qsizetype code_points(const QString &text);

// Scans `pack_folder` (a relative path is taken from the current folder and made absolute
// first), sending the progress texts through `observer`. Opens each jar once and keeps in each
// listed mod the bytes of the language entry the extraction takes (chosen_lang), as long as all
// kept bytes stay within 256 MiB (beyond, the extraction reads those jars itself). Throws
// qm::Error "所选目录不存在：…" before reading anything when the folder does not exist. Gives
// no value when a stop was requested.
std::optional<ScanResult> scan_modpack(const QString &pack_folder, const Observer &observer);

} // namespace qm::modpack
