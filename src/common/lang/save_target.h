// Where the work page writes a document's Chinese result, and what it writes: the target derived
// from the source's path (a "zh_cn" file beside an "en_us" one, a quest's back-filled copy in
// "回填后文件" beside the quest), the start of the save-as dialog, the endings the writer knows,
// and the table of translated rows.
#pragma once

#include "common/lang/row_snapshot.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace qm::lang {

// The folder that back-filled quests go into, beside the quest file.
inline const QString kBackfillFolderName = QStringLiteral("回填后文件");

// The source path with every "en_us." replaced by "zh_cn.", then every "en_US." by "zh_CN."
// (case-sensitive, folder names included). A path holding neither comes back unchanged: the
// caller must not write it, it is the source itself.
QString chinese_file_target(const QString &source_path);

// The quest file's folder followed by "/回填后文件".
QString backfill_folder(const QString &quest_path);
// Creates backfill_folder with its parents when missing and returns it; qm::Error when it cannot.
QString create_backfill_folder(const QString &quest_path);
// backfill_folder, "/", the quest's name and ".snbt".
QString backfill_target(const QString &quest_path, const QString &quest_name);

// What the save-as dialog opens with.
struct SaveAsStart
{
    QString path;
    QString filter;
};
// A language document: its folder + "/zh_cn" when its path holds "en" (else "/zh_CN"), and the
// JSON filter when the path holds "json" (else the LANG one), then "所有文件 (*)".
SaveAsStart language_save_as_start(const QString &file_path);
// A quest: the back-fill folder + "/" + the quest's name, with the SNBT filter.
SaveAsStart quest_save_as_start(const QString &quest_path, const QString &quest_name);

// The format the writer picks by the path's ending, compared case-sensitively.
enum class SaveFormat { None, Json, Lang, Snbt };
SaveFormat save_format(const QString &path);

// A path chosen in the save-as dialog, with the ending of the selected filter ("JSON 文件
// (*.json)" gives ".json") appended when the path has no ending the writer knows. A filter that
// names no such ending ("所有文件 (*)") leaves nothing to append: qm::Error.
QString with_filter_ending(const QString &path, const QString &selected_filter);

// Key to translation of every row whose translation is not empty, in row order.
boost::json::object translation_table(const RowSnapshot &rows);
// The same entries as key/translation pairs (what a quest's back-fill takes).
std::vector<std::pair<QString, QString>> translation_pairs(const boost::json::object &table);

// Writes the table to `path` in the format of its ending; a ".snbt" path takes `quest_text`.
// Refuses with qm::Error, touching no file, a path with no ending the writer knows and a ".snbt"
// path without quest text (a document that is not a quest). Otherwise as save_lang_file.
void write_translations(const boost::json::object &table, const QString &path,
                        const std::optional<QString> &quest_text);

} // namespace qm::lang
