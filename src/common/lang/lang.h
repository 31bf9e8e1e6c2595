// One language document: a source file's entries in file order, one bilingual row per entry,
// and the link to the file's progress cache.
//
// A document is used by one thread at a time; only its row list is shared (see RowList).
#pragma once

#include "common/lang/row_list.h"

#include <QString>
#include <boost/json/object.hpp>

#include <memory>
#include <mutex>

namespace qm::lang {

struct CacheLookup;

class Lang
{
public:
    // An empty document; cache_folder from the current work-folder setting.
    Lang();
    // A copy shares the row list (and the one-save-at-a-time lock) with the original; its maps
    // are its own, so two threads may each hold a copy of one document.
    Lang(const Lang &other);
    Lang &operator=(const Lang &other);
    Lang(Lang &&other) noexcept;
    Lang &operator=(Lang &&other) noexcept;
    ~Lang() = default;

    QString file_path;
    boost::json::object lang_dic;   // key -> source value (normally text), in file order
    boost::json::object cache_dic;  // key -> {"ori": ..., "trans": ...}
    QString cache_name;             // "<md5>.json", empty until the cache is set up
    QString cache_folder;           // "<workFolder>/.vesk/cache", taken at each reset
    QString cache_file_path;        // cache_folder + "/" + cache_name
    RowListPtr lang_bilingual_list; // a new list for every read

    // Reads ".lang" or ".json" (case-sensitive suffix; any other suffix gives no entries but
    // still a cache), then sets up the cache and the rows. Throws qm::Error; the document is
    // then left half-read: for a ".lang" line without "=", lang_dic holds the entries before it
    // and no cache is set up; for bad JSON lang_dic stays empty; for a JSON file that is not an
    // object the cache is set up and building the rows fails.
    void read_lang(const QString &file_path);

    // The document from a ready map of key to source text (quest sources); the file at
    // file_path names the cache.
    void set_lang(boost::json::object data, const QString &file_path);

    // The two steps that end read_lang and set_lang.
    void init_cache();
    void init_bilingual();

    // Writes the translated rows (from one consistent snapshot) to the cache file and returns
    // cache_file_path; with no translated row nothing is written. Empty text for a document
    // that was never read. Safe while another thread saves the same document (the worker at
    // the end of a run, the page on F5): the saves take turns.
    QString save_cache();

private:
    void reset();
    void finish_cache(CacheLookup lookup);
    // init_bilingual's second half: rows holding key and source of each entry of lang_dic, in
    // its order, take their translations from cache_dic and become the row list.
    void finish_bilingual(QVector<Row> rows);

    std::shared_ptr<std::mutex> m_saveMutex = std::make_shared<std::mutex>();
};

} // namespace qm::lang
