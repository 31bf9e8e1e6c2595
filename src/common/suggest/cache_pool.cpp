/*
 * Gathers the translation caches below a folder into one JSON table and answers, for a source
 * text, which translations that table holds. Reading runs in two stages: the files are parsed into
 * the pool's arena, then the objects are merged in file order and reindex() builds the lookup over
 * the result. The index holds views into the table's strings, so it is valid only while the table
 * stays unchanged.
 */
#include "common/suggest/cache_pool.h"

#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/util/files.h"
#include "common/util/merge_dicts.h"

#include <QDir>
#include <QFileInfo>

namespace qm::suggest {

QString cache_folder_of(const QString &work_folder)
{
    return work_folder + QStringLiteral("/.vesk/cache");
}

QStringList cache_files(const QString &folder)
{
    QStringList out;
    qm::util::walk_folders(folder, [&](const QString &dir, const QStringList &) {
        const QDir d(dir);
        const QStringList names = qm::util::regular_file_names(dir);
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".json")))
                out << d.filePath(name);
        }
        return false;
    });
    return out;
}

qint64 total_size(const QStringList &files)
{
    qint64 bytes = 0;
    for (const QString &f : files)
        bytes += QFileInfo(f).size();
    return bytes;
}

CachePool::CachePool() : m_arena(qm::json::make_arena()), m_table(m_arena) {}

CachePool CachePool::read_folder(const QString &folder)
{
    return read_files(cache_files(folder));
}

CachePool CachePool::read_files(const QStringList &files)
{
    CachePool pool;
    // Everything parsed first, so that the table is sized once for all entries.
    std::vector<boost::json::object> caches;
    caches.reserve(std::size_t(files.size()));
    std::size_t entries = 0;
    for (const QString &file : files) {
        try {
            boost::json::value v = qm::lang::parse_json_file(file, pool.m_arena);
            if (v.is_object()) {
                entries += v.get_object().size();
                caches.push_back(std::move(v.get_object()));
            }
        } catch (const std::exception &) {
            // A broken cache must not hide the suggestions of the others.
        }
    }
    // The sum counts a key once for each cache that has it, so it is an upper bound: caches of 300
    // and 200 entries sharing 50 keys reserve 500 places for 450.
    pool.m_table.reserve(entries);
    for (auto &cache : caches)
        pool.add(std::move(cache));
    pool.reindex();
    return pool;
}

void CachePool::add(boost::json::object &&cache)
{
    // Dropped before the merge, which can move or replace the strings that the views point to.
    m_index.clear();
    m_hits.clear();
    qm::util::merge_into(m_table, std::move(cache));
    ++m_files;
}

void CachePool::reindex()
{
    m_index.clear();
    m_hits.clear();
    m_index.reserve(m_table.size());
    m_hits.reserve(m_table.size());
    for (const auto &kv : m_table) {
        const auto *entry = kv.value().if_object();
        if (!entry)
            continue;
        const auto *ori_value = entry->if_contains("ori");
        const auto *trans_value = entry->if_contains("trans");
        const auto ori = ori_value ? qm::json::string_text(*ori_value) : std::nullopt;
        const auto trans = trans_value ? qm::json::string_text(*trans_value) : std::nullopt;
        if (!ori || !trans)
            continue;
        const auto at = std::uint32_t(m_hits.size());
        m_hits.push_back({*trans, NONE});
        // The index value is the pair of first and last hit. With one source at hits 0 and 2, the
        // first makes (0, 0); the second sets hit 0's next to 2 and the pair to (0, 2), so
        // appending needs no walk along the chain.
        const auto [it, fresh] = m_index.try_emplace(*ori, at, at);
        if (!fresh) {
            m_hits[it->second.second].next = at;
            it->second.second = at;
        }
    }
}

QStringList CachePool::translations_for(const QString &source) const
{
    // The index is also empty between add() and reindex(). An unpaired surrogate has no UTF-8 form
    // to look up.
    if (m_index.empty() || !source.isValidUtf16())
        return {};
    std::string key;
    qm::json::append_utf8(key, source);
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return {};
    QStringList out;
    for (std::uint32_t i = it->second.first; i != NONE; i = m_hits[i].next)
        out << QString::fromUtf8(m_hits[i].trans.data(), qsizetype(m_hits[i].trans.size()));
    return out;
}

} // namespace qm::suggest
