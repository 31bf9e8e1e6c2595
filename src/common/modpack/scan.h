// The scan of a modpack's game folder: which mods no Chinese resource pack covers, which FTB
// Quests files and which BetterQuesting database it holds. It only reads; a jar or pack zip that
// cannot be read is skipped and named, and the rest of the modpack is still scanned.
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
    QStringList bq_list;                              // "<folder>/DefaultQuests.json", at most one
    QString ftbq_folder;                              // the FTB Quests folder, empty when none
    SkippedList skipped;
};

// Regular files below `folder` (at any depth, links neither listed nor entered) whose name ends
// with `suffix`: the folder's own files in name order, then each subfolder's tree in turn.
// Letter case counts except on Windows.
QStringList find_files(const QString &folder, const QString &suffix);

// The number of characters of a text as a reader counts them (code points, not UTF-16 units).
qsizetype code_points(const QString &text);

// Scans `pack_folder`, sending the progress texts through `observer`. Throws qm::Error
// "所选目录不存在：…" before reading anything when the folder does not exist. Gives no value
// when a stop was requested.
std::optional<ScanResult> scan_modpack(const QString &pack_folder, const Observer &observer);

} // namespace qm::modpack
