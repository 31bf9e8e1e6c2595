// The extraction of a scanned modpack into the work folder: each untranslated mod's language
// file under "mods/<id>/lang/", each FTB Quests file as its localised quest under
// "ftbquests/local/" with the key table "ftbquests/lang/en_us.json", the BetterQuesting database
// under "betterquesting/local/" with "betterquesting/lang/en_us.json".
//
// Every target is planned before anything is read: a name from a jar that is no plain path
// component skips that jar, and two sources that would write one file stop the job. Each pass
// (mods, FTB Quests, BetterQuesting) is built in memory and written, file by file atomically,
// only once it is complete; a file that cannot be read is skipped and named.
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
// "chapters", else `ftbq_folder`. A file keeps its path below it; a file name used by several
// files of the list gives those files that path, joined with "." and less ".snbt", as their
// quest name. Files not below `ftbq_folder` go to "local/" (data, chapter_groups) or
// "local/chapters/" by name.
std::vector<QuestTarget> plan_quest_targets(const QStringList &ftbq_list, const QString &ftbq_folder);

// The language file taken from a mod: the first whose lower-cased name holds "en_us", else the
// first one. Empty when the mod has none.
QString chosen_lang(const qm::sources::Mod &mod);

// Runs the extraction into `work_folder`, reporting progress after every item. Throws qm::Error
// when two sources share a target (before anything is written) or a file of the work folder
// cannot be written. Gives no value when a stop was requested; the pass under way then writes
// nothing.
std::optional<ExtractReport> extract_modpack(const ExtractInput &input, const QString &work_folder,
                                             const Observer &observer);

} // namespace qm::modpack
