/*
 * Turns a document's path into the places its result can go, and turns its rows into the table
 * that is written there. The path helpers work on text alone, apart from create_backfill_folder,
 * which touches the disk. save_format is the shared test of a path's ending: with_filter_ending
 * uses it to complete a path picked in a dialog, and write_translations to choose the format, so
 * both accept the same endings. Rows pass through translation_table first; the writer and
 * translation_pairs take its result.
 */
#include "common/lang/save_target.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/text/file_error.h"
#include "common/text/path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace qm::lang {

namespace {

QString ending_of(SaveFormat format)
{
    switch (format) {
    case SaveFormat::Json:
        return QStringLiteral(".json");
    case SaveFormat::Lang:
        return QStringLiteral(".lang");
    case SaveFormat::Snbt:
        return QStringLiteral(".snbt");
    case SaveFormat::None:
        break;
    }
    return QString();
}

QString unknown_ending_message(const QString &path)
{
    return QStringLiteral("无法识别“%1”的文件类型：文件名需以 .json、.lang 或 .snbt 结尾").arg(path);
}

} // namespace

QString chinese_file_target(const QString &source_path)
{
    QString target = source_path;
    // The dot belongs to the match: "en_us/lang/en_us.json" becomes "en_us/lang/zh_cn.json", the
    // folder keeping its name.
    target.replace(QStringLiteral("en_us."), QStringLiteral("zh_cn."));
    target.replace(QStringLiteral("en_US."), QStringLiteral("zh_CN."));
    return target;
}

QString backfill_folder(const QString &quest_path)
{
    QString folder = qm::text::folder_part(quest_path);
    // A bare "quest.snbt" has no folder part, and joining "/" to nothing would point at the file
    // system's root, so it gets ".". For a path that starts with "/", an empty folder part does
    // mean the root and stays empty.
    if (folder.isEmpty() && !quest_path.startsWith(u'/'))
        folder = QStringLiteral(".");
    return folder + u'/' + kBackfillFolderName;
}

QString create_backfill_folder(const QString &quest_path)
{
    const QString folder = backfill_folder(quest_path);
    if (!QDir().mkpath(folder)) {
        // Either something that is no folder stands in its place, or its parent refuses it.
        const QString blocker = QFileInfo::exists(folder) ? folder : qm::text::folder_part(folder);
        throw qm::Error(QStringLiteral("无法创建文件夹 %1：%2").arg(folder, qm::text::folder_failure_reason(blocker)));
    }
    return folder;
}

QString backfill_target(const QString &quest_path, const QString &quest_name)
{
    return backfill_folder(quest_path) + u'/' + quest_name + QStringLiteral(".snbt");
}

SaveAsStart language_save_as_start(const QString &file_path)
{
    SaveAsStart start;
    start.path = file_path.contains(QStringLiteral("en")) ? qm::text::folder_part(file_path) + QStringLiteral("/zh_cn")
                                                          : QStringLiteral("/zh_CN");
    start.filter = (file_path.contains(QStringLiteral("json")) ? QStringLiteral("JSON 文件 (*.json);;")
                                                               : QStringLiteral("LANG 文件 (*.lang);;")) +
                   QStringLiteral("所有文件 (*)");
    return start;
}

SaveAsStart quest_save_as_start(const QString &quest_path, const QString &quest_name)
{
    return {backfill_folder(quest_path) + u'/' + quest_name, QStringLiteral("SNBT 文件 (*.snbt);;所有文件 (*)")};
}

SaveFormat save_format(const QString &path)
{
    // None stays out of the loop: its ending is empty, and every path ends with an empty string.
    for (SaveFormat format : {SaveFormat::Json, SaveFormat::Lang, SaveFormat::Snbt})
        if (path.endsWith(ending_of(format)))
            return format;
    return SaveFormat::None;
}

QString with_filter_ending(const QString &path, const QString &selected_filter)
{
    if (save_format(path) != SaveFormat::None)
        return path;
    // The dot is required, so "(*.json)" captures ".json" while "(*)" matches nothing and leaves
    // the capture empty.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[^)\\s;]+)\\)"));
    const QString ending = pattern.match(selected_filter).captured(1);
    // The second test wants the whole ending to be a known one: ".old.json" ends with ".json" but
    // is not equal to it, and is refused.
    if (save_format(ending) == SaveFormat::None || ending != ending_of(save_format(ending)))
        throw qm::Error(unknown_ending_message(path));
    return path + ending;
}

boost::json::object translation_table(const RowSnapshot &rows)
{
    boost::json::object table(qm::json::make_arena());
    table.reserve(static_cast<std::size_t>(rows.size()));
    std::string key;
    std::string text;
    for (const Row &row : rows) {
        if (row.translation.isEmpty())
            continue;
        key.clear();
        text.clear();
        qm::json::append_utf8(key, row.key);
        qm::json::append_utf8(text, row.translation);
        // A key that comes twice keeps its first place and takes the later translation; a later
        // row with an empty one was passed over above and changes nothing.
        table.insert_or_assign(key, boost::json::string_view(text));
    }
    return table;
}

std::vector<std::pair<QString, QString>> translation_pairs(const boost::json::object &table)
{
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(table.size());
    for (const auto &kv : table)
        pairs.emplace_back(qm::json::to_qstring(kv.key()), qm::json::text_of(kv.value()));
    return pairs;
}

void write_translations(const boost::json::object &table, const QString &path,
                        const std::optional<QString> &quest_text)
{
    switch (save_format(path)) {
    case SaveFormat::None:
        throw qm::Error(unknown_ending_message(path));
    case SaveFormat::Snbt:
        if (!quest_text)
            throw qm::Error(QStringLiteral("当前文档不是任务文件，不能保存为 .snbt：%1").arg(path));
        save_lang_file(table, path, *quest_text);
        return;
    case SaveFormat::Json:
    case SaveFormat::Lang:
        save_lang_file(table, path);
        return;
    }
}

} // namespace qm::lang
