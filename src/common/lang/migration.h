// Carrying an older version's Chinese translation over to the open document: the older English
// and Chinese language files sit in the folder "old" beside the document's file, and every row
// whose English source occurs in the older English file takes the older Chinese text of that
// entry. Entries are matched by their English text alone, never by their keys.
#pragma once

#include "common/lang/lang.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace qm::lang {

// The folder of the document's file followed by "/old" ("/old" for a document never read).
QString old_folder(const QString &document_path);

// Gives `rows` the older Chinese texts: each row whose source equals the text of an older English
// entry (exactly; the first entry with that text counts) takes the older Chinese text under that
// entry's key. A row whose key the older Chinese file lacks keeps its translation. Only the
// translation column changes. Returns the number of rows given a text.
int migrate_rows(RowList &rows, const boost::json::object &older_english, const boost::json::object &older_chinese);

// The whole migration for `document`: throws qm::Error "缺少旧版本语言文件" when nothing exists at
// old_folder; otherwise walks it top-down, reads every file whose lower-cased name holds "zh_cn"
// (else "en_us") as it meets it, the last of each kind winning, and migrates the rows when both
// kinds were found: the number of rows given a text, or none (rows untouched) when a kind was
// missing. A file that fails to read ends it with its failure before any row changes; the
// progress caches that reading made stay.
std::optional<int> migrate_from_old(Lang &document);

} // namespace qm::lang
