// The extraction of a scanned modpack into the work folder: each untranslated mod's language
// file under "mods/<id>/lang/", each FTB Quests file as its localised quest under
// "ftbquests/local/" with the key table "ftbquests/lang/en_us.json", the BetterQuesting database
// under "betterquesting/local/" with "betterquesting/lang/en_us.json".
//
// Every target is planned before anything is read: a name from a jar that is no plain path
// component skips that jar. Mods whose chosen language files meet at one target (same id, same
// file name) have those files merged key by key; two quest files that would write one file are
// both skipped and named. Each pass (mods, FTB Quests, BetterQuesting) is built in memory and
// written, file by file atomically, only once it is complete; a file that cannot be read is
// skipped and named. The files are forced to disk together once, before the job reports.
#pragma once

#include "common/modpack/observer.h"
#include "common/sources/mod.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm::modpack {

struct ExtractInput
{
    std::vector<qm::sources::Mod> un_trans_mod_list;
    QStringList ftbq_list;
    QStringList bq_list;
    // The scan's FTB Quests folder: localised quests keep their place below the quest folder
    // they came from. Empty: every quest goes where its name alone puts it.
    QString ftbq_folder;
};

struct ExtractReport
{
    SkippedList skipped;
    // The FTB Quests folder keeps its texts in "lang" files of its own, which this extraction
    // does not take apart: the page says so instead of a silent success without quest keys.
    bool quest_lang_files = false;
    // How many language files were merged with others of the same mod id and file name: every
    // file of such a target counts (two jars sharing "create/lang/en_us.json" give 2).
    int merged_files = 0;
};

// Where one FTB Quests file goes and the quest name its keys carry.
struct QuestTarget
{
    QString source;
    QStringList components; // below the work folder: "ftbquests", "local", ...
    QString quest_name;
};

// The quest folder of a file: the nearest folder at or below `ftbq_folder` that holds
// "chapters" and lies in no folder named "lang" below `ftbq_folder` (per-locale copies keep
// their place below the real quest folder: "local/lang/en_us/chapters/x.snbt"), else
// `ftbq_folder`. A file keeps its path below it; a file name used by several files of the list
// gives those files that path, joined with "." and less ".snbt", as their quest name. Files not
// below `ftbq_folder` go to "local/" (data, chapter_groups) or "local/chapters/" by name.
// Relative paths are taken from the current folder.
std::vector<QuestTarget> plan_quest_targets(const QStringList &ftbq_list, const QString &ftbq_folder);

// The language file taken from a mod: the first whose lower-cased name holds "en_us", else the
// first one. Empty when the mod has none.
QString chosen_lang(const qm::sources::Mod &mod);

// Runs the extraction into `work_folder`, reporting progress after every item. A mod's file is
// taken from the bytes its Mod keeps (the scan's) or read from its jar once. One file for a
// target is written byte for byte; several are merged in list order, a later value replacing an
// earlier one for the same key: ".json" written as the JSON writer lays it out (indent 2),
// ".lang" as the first file's lines (a key given anew later carries the new value) followed by
// the keys it lacks. A file that cannot be read as its format is skipped and named. Throws
// qm::Error when a file of the work folder cannot be written or forced to disk. Gives no value
// when a stop was requested; the pass under way then writes nothing.
std::optional<ExtractReport> extract_modpack(const ExtractInput &input, const QString &work_folder,
                                             const Observer &observer);

} // namespace qm::modpack
