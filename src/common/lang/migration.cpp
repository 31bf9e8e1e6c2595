/*
 * Fills the open document's translations from older language files by way of the English text.
 * migrate_from_old loads one older file of each kind, then migrate_rows indexes the English one by
 * text and goes from row source to older key to Chinese value. Rows change only after both files
 * have been read.
 */
#include "common/lang/migration.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/lower.h"
#include "common/text/path.h"
#include "common/util/files.h"

#include <QFileInfo>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm::lang {

QString old_folder(const QString &document_path)
{
    return qm::text::folder_part(document_path) + QStringLiteral("/old");
}

int migrate_rows(RowList &rows, const boost::json::object &older_english, const boost::json::object &older_chinese)
{
    // Older English text (UTF-8, as the rows' sources spell it) -> key of its first entry.
    std::deque<std::string> spelled; // the texts of entries that are no JSON string
    // Both views borrow: keys from `older_english` or `spelled`, values from `older_english`. A
    // deque leaves its strings in place as it grows; a vector could move short ones and leave
    // these views dangling.
    std::unordered_map<std::string_view, std::string_view> first_key;
    first_key.reserve(older_english.size());
    for (const auto &kv : older_english) {
        // As the rows' sources read the same value (qm::json::text_of).
        std::optional<std::string_view> text = qm::json::string_text(kv.value());
        if (!text) {
            spelled.emplace_back();
            qm::json::append_text_of(spelled.back(), kv.value());
            text = spelled.back();
        }
        // Does nothing for a text already present. With a="Stone" and b="Stone", rows reading
        // "Stone" look up only "a", even if the Chinese file has just "b".
        first_key.try_emplace(*text, kv.key());
    }

    int count = 0;
    // Sources are read from this snapshot while set_translation changes the list itself.
    const RowSnapshot snapshot = rows.snapshot();
    std::string source;
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        source.clear();
        qm::json::append_utf8(source, snapshot[i].source);
        const auto match = first_key.find(source);
        if (match == first_key.end())
            continue;
        const boost::json::value *chinese = older_chinese.if_contains(match->second);
        if (!chinese)
            continue;
        rows.set_translation(i, qm::json::text_of(*chinese));
        ++count;
    }
    return count;
}

std::optional<int> migrate_from_old(Lang &document)
{
    const QString folder = old_folder(document.file_path);
    if (!QFileInfo::exists(folder))
        throw qm::Error(QStringLiteral("缺少旧版本语言文件"));
    std::optional<Lang> chinese;
    std::optional<Lang> english;
    for (const QString &path : qm::util::walk_files(folder)) {
        const QString name = qm::text::py_lower(QFileInfo(path).fileName());
        // "zh_cn" is tested first, so a name holding both marks counts as Chinese.
        std::optional<Lang> *kind = name.contains(QStringLiteral("zh_cn"))   ? &chinese
                                    : name.contains(QStringLiteral("en_us")) ? &english
                                                                             : nullptr;
        if (!kind)
            continue;
        // Starts a fresh Lang, so entries of an earlier file of this kind do not mix with this
        // one's.
        kind->emplace();
        (*kind)->read_lang(path);
    }
    if (!chinese || !english)
        return std::nullopt;
    return migrate_rows(*document.lang_bilingual_list, english->lang_dic, chinese->lang_dic);
}

} // namespace qm::lang
