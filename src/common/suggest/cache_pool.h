// The suggestion pool of the work folder: every progress cache under its cache folder, folded
// into one table with the merge_dicts rule and indexed by source text, so that the cached
// translations of a row are one lookup.
#pragma once

#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qm::suggest {

// The cache folder of a work folder: workFolder + "/.vesk/cache".
QString cache_folder_of(const QString &work_folder);

// Every "*.json" file at any depth below `folder`, in the order the pool reads them: a
// folder's own files by name, then its subfolders by name, depth first. Links to folders are
// not entered. A missing folder gives none.
QStringList cache_files(const QString &folder);

// The bytes of those files together (what reading them costs); unreadable ones count 0.
qint64 total_size(const QStringList &files);

class CachePool
{
public:
    // An empty pool.
    CachePool();
    // The index views into the table: a copy would view into the original.
    CachePool(const CachePool &) = delete;
    CachePool &operator=(const CachePool &) = delete;
    CachePool(CachePool &&) = default;
    CachePool &operator=(CachePool &&) = default;

    // Reads every file of cache_files(folder) in turn. A file that cannot be read, is not
    // strict UTF-8 JSON or does not hold an object is passed over without a word.
    static CachePool read_folder(const QString &folder);
    // The same over a list made beforehand, in its order.
    static CachePool read_files(const QStringList &files);

    // Folds one more cache in (entries in its order) and drops the index until reindex().
    void add(boost::json::object &&cache);
    // Builds the index of the table as it stands; read_folder does it once at the end.
    void reindex();

    // The merged table: what folding every cache with merge_dicts gives.
    const boost::json::object &table() const { return m_table; }
    qsizetype file_count() const { return m_files; }

    // The "trans" of every table entry whose "ori" is exactly `source`, in table order.
    // Entries that are not objects with text under both names give nothing.
    QStringList translations_for(const QString &source) const;

private:
    // Parsed caches and the table share one arena, so folding moves values instead of
    // copying them.
    boost::json::storage_ptr m_arena;
    boost::json::object m_table;
    qsizetype m_files = 0;
    // Source text (UTF-8, viewing into the table) to the first and last of its translations,
    // which are chained in table order through m_hits: one allocation for all of them.
    struct Hit
    {
        std::string_view trans;
        std::uint32_t next;
    };
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    boost::unordered_flat_map<std::string_view, std::pair<std::uint32_t, std::uint32_t>> m_index;
    std::vector<Hit> m_hits;
};

using CachePoolPtr = std::shared_ptr<const CachePool>;

} // namespace qm::suggest
