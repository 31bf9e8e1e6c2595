#include "common/lang/lang.h"

#include "common/config/config.h"
#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/cache_rows.h"
#include "common/lang/lang_file.h"
#include "common/lang/progress_cache.h"
#include "common/text/atomic_write.h"
#include "common/text/path.h"
#include "common/text/utf8.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

namespace qm::lang {

namespace {

// A cache entry that is null, false, 0, "" or an empty container counts as no entry at all.
bool is_empty_entry(const boost::json::value &v)
{
    switch (v.kind()) {
    case boost::json::kind::null: return true;
    case boost::json::kind::bool_: return !v.get_bool();
    case boost::json::kind::int64: return v.get_int64() == 0;
    case boost::json::kind::uint64: return v.get_uint64() == 0;
    case boost::json::kind::double_: return v.get_double() == 0.0;
    case boost::json::kind::string: {
        // A number kept as its text is no empty text.
        const auto text = qm::json::string_text(v);
        return text && text->empty();
    }
    case boost::json::kind::array: return v.get_array().empty();
    case boost::json::kind::object: return v.get_object().empty();
    }
    return true;
}

// Key and source of every entry, in file order; translations come from the cache afterwards.
QVector<Row> source_rows(const boost::json::object &lang_dic)
{
    QVector<Row> rows;
    rows.reserve(static_cast<qsizetype>(lang_dic.size()));
    for (const auto &kv : lang_dic) {
        Row row;
        row.key = qm::json::to_qstring(kv.key());
        row.source = qm::json::text_of(kv.value());
        rows.append(std::move(row));
    }
    return rows;
}

// The translation a cache entry gives its row (none for an empty entry or a null "trans").
void take_translation(Row &row, const boost::json::value *entry, const QString &cache_file_path)
{
    if (!entry || is_empty_entry(*entry))
        return;
    const boost::json::value *trans = entry->is_object() ? entry->get_object().if_contains("trans") : nullptr;
    if (!trans)
        throw qm::Error(QStringLiteral("进度缓存文件损坏：%1 中“%2”的条目没有 trans").arg(cache_file_path, row.key));
    if (!trans->is_null())
        row.translation = qm::json::text_of(*trans);
}

// rows[i] is the row of the i-th entry of lang_dic.
void add_translations(QVector<Row> &rows, const boost::json::object &lang_dic, const boost::json::object &cache_dic,
                      const QString &cache_file_path)
{
    if (cache_dic.empty())
        return;
    // save_cache writes entries in row order, so the next cache entry is nearly always the one
    // wanted: try it before a hash lookup, which costs a cache miss per row on large files.
    auto next = cache_dic.begin();
    qsizetype i = 0;
    for (const auto &kv : lang_dic) {
        const boost::json::value *entry = nullptr;
        if (next != cache_dic.end() && next->key() == kv.key()) {
            entry = &(next++)->value();
        } else if (auto it = cache_dic.find(kv.key()); it != cache_dic.end()) {
            entry = &it->value();
            next = it + 1;
        }
        take_translation(rows[i++], entry, cache_file_path);
    }
}

// The same from what read_cache_rows read; entries of another shape come from the map.
void add_translations(QVector<Row> &rows, std::vector<CacheRow> &from_cache, const boost::json::object &lang_dic,
                      const boost::json::object &cache_dic, const QString &cache_file_path)
{
    qsizetype i = 0;
    for (const auto &kv : lang_dic) {
        Row &row = rows[i];
        CacheRow &cached = from_cache[static_cast<std::size_t>(i++)];
        switch (cached.kind) {
        case CacheRow::Kind::Nothing: break;
        case CacheRow::Kind::Translation: row.translation = std::move(cached.translation); break;
        case CacheRow::Kind::Missing:
        case CacheRow::Kind::Resolve: take_translation(row, cache_dic.if_contains(kv.key()), cache_file_path); break;
        }
    }
}

} // namespace

Lang::Lang()
{
    reset();
}

Lang::Lang(const Lang &other)
    : file_path(other.file_path),
      lang_dic(other.lang_dic, qm::json::make_arena()),
      cache_dic(other.cache_dic, qm::json::make_arena()),
      cache_name(other.cache_name),
      cache_folder(other.cache_folder),
      cache_file_path(other.cache_file_path),
      lang_bilingual_list(other.lang_bilingual_list),
      m_saveMutex(other.m_saveMutex)
{
}

Lang &Lang::operator=(const Lang &other)
{
    if (this != &other) {
        Lang copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The maps move with their arenas (a plain move between different storages would copy).
Lang::Lang(Lang &&other) noexcept
    : file_path(std::move(other.file_path)),
      lang_dic(std::move(other.lang_dic)),
      cache_dic(std::move(other.cache_dic)),
      cache_name(std::move(other.cache_name)),
      cache_folder(std::move(other.cache_folder)),
      cache_file_path(std::move(other.cache_file_path)),
      lang_bilingual_list(other.lang_bilingual_list),
      m_saveMutex(other.m_saveMutex)
{
}

Lang &Lang::operator=(Lang &&other) noexcept
{
    if (this != &other) {
        file_path = std::move(other.file_path);
        qm::json::replace(lang_dic, std::move(other.lang_dic));
        qm::json::replace(cache_dic, std::move(other.cache_dic));
        cache_name = std::move(other.cache_name);
        cache_folder = std::move(other.cache_folder);
        cache_file_path = std::move(other.cache_file_path);
        lang_bilingual_list = other.lang_bilingual_list;
        m_saveMutex = other.m_saveMutex;
    }
    return *this;
}

void Lang::reset()
{
    file_path.clear();
    // Each map gets an arena of its own: a document's values are released all at once, and a
    // rebuilt cache does not keep the old one's memory alive.
    qm::json::replace(lang_dic, boost::json::object(qm::json::make_arena()));
    qm::json::replace(cache_dic, boost::json::object(qm::json::make_arena()));
    cache_name.clear();
    cache_file_path.clear();
    cache_folder = cache_folder_of(qm::cfg().get(qm::cfg().workFolder).toString());
    lang_bilingual_list = std::make_shared<RowList>();
}

// The cache name and, when the file exists, its parsed content. Reads only: whatever fails is
// kept and raised later, at the step where a sequential read would have met it.
struct CacheLookup
{
    QString name;
    bool exists = false;
    boost::json::value content;
    std::exception_ptr error;
};

namespace {

// From this size on a file's cache is looked up on a thread of its own while the file is parsed.
// bench_lang: a folder of 2-50 KB files reads 1.3 times faster in turn, a 2.7 MB file gains from
// the overlap.
constexpr qsizetype PARALLEL_CACHE_LOOKUP_BYTES = 256 * 1024;

// The first block of a parsed map's arena: about what the map of a file of `bytes` takes
// (three times its size), but no more than 64 MB at once for a huge or hostile file, whose map
// grows in the arena's usual steps from there.
std::size_t arena_for(qsizetype bytes)
{
    return std::min<std::size_t>(3 * static_cast<std::size_t>(bytes), std::size_t(64) << 20);
}

// `bytes_out`, when given, receives the cache file's bytes as soon as they are read (empty when
// there is no cache or it cannot be read), before they are parsed.
CacheLookup look_up_cache(const QString &filePath, const QByteArray *bytes, const QString &folder,
                          std::promise<QByteArray> *bytes_out = nullptr)
{
    CacheLookup lookup;
    bool handed = false;
    const auto hand_over = [&](const QByteArray &cache) {
        if (bytes_out && !handed)
            bytes_out->set_value(cache);
        handed = true;
    };
    try {
        lookup.name = (bytes ? encode_to_MD5(filePath, *bytes) : encode_to_MD5(filePath)) + QStringLiteral(".json");
        const QString path = folder + QLatin1Char('/') + lookup.name;
        lookup.exists = QFileInfo::exists(path);
        if (lookup.exists) {
            try {
                const QByteArray cache = qm::text::read_file_bytes(path);
                hand_over(cache);
                // An arena of about the map's size, taken in one block rather than a chain of
                // ever larger ones.
                boost::json::storage_ptr arena = qm::json::make_arena(arena_for(cache.size()));
                // Entries of the usual shape are built straight from the bytes; anything else
                // (or bad JSON) goes through the parser, with its map or its failure.
                std::optional<boost::json::object> usual = read_cache_map(
                    std::string_view(cache.constData(), static_cast<std::size_t>(cache.size())), arena);
                boost::json::value parsed = usual ? boost::json::value(std::move(*usual))
                                                  : parse_json_bytes(cache, path, std::move(arena));
                // Moved in with its arena: assigning would copy the whole cache out of it.
                std::destroy_at(&lookup.content);
                std::construct_at(&lookup.content, std::move(parsed));
            } catch (const qm::Error &e) {
                throw qm::Error(QStringLiteral("进度缓存文件损坏：%1").arg(e.message()));
            }
        }
    } catch (...) {
        lookup.error = std::current_exception();
    }
    hand_over(QByteArray());
    return lookup;
}

} // namespace

void Lang::read_lang(const QString &path)
{
    reset();
    file_path = path;
    const bool isLang = path.endsWith(QLatin1String(".lang"));
    const bool isJson = path.endsWith(QLatin1String(".json"));
    if (!isLang && !isJson) {
        init_cache();
        init_bilingual();
        return;
    }
    const QByteArray bytes = qm::text::read_file_bytes(path);
    // The cache name needs an MD5 over the whole file and the cache has to be parsed: both only
    // read, so for a large file they run beside the parse of the file itself. A small file is
    // read faster than a thread starts: there the lookup waits until the file is parsed. The
    // future is joined before this function leaves, also when the parse fails.
    // On that thread the cache's bytes are handed over before their map is built: this thread
    // reads the translations of the rows straight from them meanwhile.
    std::promise<QByteArray> cacheBytes; // outlives `pending`, which joins the thread
    std::future<QByteArray> cacheBytesReady;
    std::future<CacheLookup> pending;
    if (bytes.size() >= PARALLEL_CACHE_LOOKUP_BYTES) {
        try {
            cacheBytesReady = cacheBytes.get_future();
            pending = std::async(std::launch::async, look_up_cache, path, &bytes, cache_folder, &cacheBytes);
        } catch (const std::system_error &) {
            // No thread to be had: the same work, in turn (below).
            cacheBytesReady = {};
        }
    }
    if (!pending.valid())
        pending = std::async(std::launch::deferred, look_up_cache, path, &bytes, cache_folder, nullptr);
    bool topLevelObject = true;
    if (isLang) {
        parse_lang_bytes(bytes, lang_dic, path);
    } else {
        // Moves below stay within one storage; assigning across storages would copy every value.
        qm::json::replace(lang_dic, boost::json::object(qm::json::make_arena(arena_for(bytes.size()))));
        boost::json::value parsed = [&] {
            try {
                return qm::json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                       lang_dic.storage());
            } catch (const qm::Error &e) {
                throw qm::Error(QStringLiteral("%1：%2").arg(path, e.message()));
            }
        }();
        if (auto *object = parsed.if_object())
            qm::json::replace(lang_dic, std::move(*object));
        else
            topLevelObject = false;
    }
    // Keys and sources need no cache: they are made while the cache is still being parsed.
    QVector<Row> rows;
    std::vector<CacheRow> fromCache;
    bool haveFromCache = false;
    if (topLevelObject) {
        rows = source_rows(lang_dic);
        if (cacheBytesReady.valid()) {
            const QByteArray cache = cacheBytesReady.get();
            // Anything the pass cannot read is left to the map's parse, which then says why.
            haveFromCache = !cache.isEmpty() && read_cache_rows(cache, lang_dic, fromCache);
        }
    }
    finish_cache(pending.get());
    if (!topLevelObject)
        throw qm::Error(QStringLiteral("%1：语言文件的顶层不是 JSON 对象").arg(path));
    if (haveFromCache)
        add_translations(rows, fromCache, lang_dic, cache_dic, cache_file_path);
    else
        add_translations(rows, lang_dic, cache_dic, cache_file_path);
    lang_bilingual_list = std::make_shared<RowList>(std::move(rows));
}

void Lang::set_lang(boost::json::object data, const QString &path)
{
    reset();
    file_path = path;
    qm::json::replace(lang_dic, std::move(data));
    init_cache();
    init_bilingual();
}

void Lang::init_cache()
{
    if (file_path.isEmpty())
        throw qm::Error(QStringLiteral("缓存文件MD5路径生成错误,缺少文件地址"));
    finish_cache(look_up_cache(file_path, nullptr, cache_folder));
}

void Lang::finish_cache(CacheLookup lookup)
{
    if (!lookup.name.isEmpty()) {
        cache_name = lookup.name;
        cache_file_path = cache_folder + QLatin1Char('/') + cache_name;
    }
    if (lookup.error)
        std::rethrow_exception(lookup.error);
    if (!QDir().mkpath(cache_folder))
        throw qm::Error(QStringLiteral("无法创建缓存文件夹 %1").arg(cache_folder));
    if (lookup.exists) {
        if (!lookup.content.is_object())
            throw qm::Error(QStringLiteral("进度缓存文件损坏：%1 不是 JSON 对象").arg(cache_file_path));
        qm::json::replace(cache_dic, std::move(lookup.content.get_object()));
    } else {
        qm::text::write_file_atomic(cache_file_path, QByteArray("{}"), qm::text::Folders::MustExist);
    }
}

void Lang::init_bilingual()
{
    finish_bilingual(source_rows(lang_dic));
}

void Lang::finish_bilingual(QVector<Row> rows)
{
    add_translations(rows, lang_dic, cache_dic, cache_file_path);
    lang_bilingual_list = std::make_shared<RowList>(std::move(rows));
}

namespace {

// From this many rows on, save_cache builds the new map on a thread of its own while it writes
// the file: both take about as long for a large document.
constexpr qsizetype PARALLEL_CACHE_SAVE_ROWS = 4096;

// The source as the document holds it (a non-text JSON value stays what it was), or null when
// the document has no entry for the key. Rows are built in lang_dic's order, so the entry at
// the row's own place is nearly always it.
const boost::json::value *source_of(const boost::json::object &lang_dic, qsizetype i, std::string_view key,
                                    bool &inPlace)
{
    inPlace = i < static_cast<qsizetype>(lang_dic.size()) && (lang_dic.begin() + i)->key() == key;
    return inPlace ? &(lang_dic.begin() + i)->value() : lang_dic.if_contains(key);
}

// Calls visit(row, key in UTF-8, source or null, whether the source sits at the row's place)
// for every translated row, in order.
template <typename Visit>
void for_each_translated(const RowSnapshot &rows, const boost::json::object &lang_dic, Visit visit)
{
    std::string key;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        if (row.translation.isEmpty())
            continue;
        key.clear();
        qm::json::append_utf8(key, row.key);
        bool inPlace = false;
        const boost::json::value *source = source_of(lang_dic, i, key, inPlace);
        visit(row, key, source, inPlace);
    }
}

struct CacheMap
{
    boost::json::object map;
    bool repeated = false; // a key came twice (rows of a list not made from lang_dic)
};

// The progress cache of the translated rows: key -> {"ori": source, "trans": translation}.
CacheMap cache_map_of(const RowSnapshot &rows, const boost::json::object &lang_dic)
{
    // About what an entry of the usual shape takes in the arena, in one block from the start.
    const boost::json::storage_ptr arena = qm::json::make_arena(static_cast<std::size_t>(rows.size()) * 256);
    CacheMap out{boost::json::object(arena)};
    out.map.reserve(static_cast<std::size_t>(rows.size()));
    std::string text;
    for_each_translated(rows, lang_dic, [&](const Row &row, const std::string &key, const boost::json::value *source, bool) {
        boost::json::object entry(arena);
        entry.reserve(2);
        if (source) {
            entry.emplace("ori", *source);
        } else {
            text.clear();
            qm::json::append_utf8(text, row.source);
            entry.emplace("ori", boost::json::string_view(text));
        }
        text.clear();
        qm::json::append_utf8(text, row.translation);
        entry.emplace("trans", boost::json::string_view(text));
        out.repeated |= !out.map.insert_or_assign(key, std::move(entry)).second;
    });
    return out;
}

struct CacheText
{
    std::string text;
    bool empty = true;
    bool keysInPlace = true; // every row's key is lang_dic's key at the row's place: no key repeats
};

// The same file as dumps(cache_map_of(rows, lang_dic).map, 1) when no key repeats, made from the
// rows directly.
CacheText cache_text_of(const RowSnapshot &rows, const boost::json::object &lang_dic)
{
    CacheText out;
    out.text = "{";
    std::string text;
    for_each_translated(rows, lang_dic, [&](const Row &row, const std::string &key, const boost::json::value *source,
                                            bool inPlace) {
        out.text += out.empty ? "\n " : ",\n ";
        out.empty = false;
        qm::json::append_string_literal(out.text, key);
        out.text += ": {\n  \"ori\": ";
        if (source) {
            qm::json::append_value(out.text, *source, 1, 2);
        } else {
            text.clear();
            qm::json::append_utf8(text, row.source);
            qm::json::append_string_literal(out.text, text);
        }
        out.keysInPlace &= inPlace;
        text.clear();
        qm::json::append_utf8(text, row.translation);
        out.text += ",\n  \"trans\": ";
        qm::json::append_string_literal(out.text, text);
        out.text += "\n }";
    });
    out.text += "\n}";
    return out;
}

} // namespace

QString Lang::save_cache()
{
    const std::lock_guard<std::mutex> turn(*m_saveMutex);
    const RowSnapshot rows = lang_bilingual_list->snapshot();
    // The map and the file are made from the rows side by side; the future is joined before
    // this function leaves. Both only read the snapshot and lang_dic.
    std::future<CacheMap> pending;
    if (rows.size() >= PARALLEL_CACHE_SAVE_ROWS) {
        try {
            pending = std::async(std::launch::async, cache_map_of, std::cref(rows), std::cref(lang_dic));
        } catch (const std::system_error &) {
            // No thread to be had: the map is made in turn (below).
        }
    }
    CacheText file = cache_text_of(rows, lang_dic);
    const bool write = !file.empty && !cache_file_path.isEmpty();
    // Unless keys may repeat (then the map decides the layout), the file goes to disk while the
    // map is still being made.
    std::exception_ptr failure;
    if (write && file.keysInPlace) {
        try {
            write_lang_text(std::move(file.text), cache_file_path);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The old map is freed while the new one may still be in the making.
    qm::json::replace(cache_dic, boost::json::object(qm::json::make_arena()));
    CacheMap fresh = pending.valid() ? pending.get() : cache_map_of(rows, lang_dic);
    qm::json::replace(cache_dic, std::move(fresh.map));
    if (failure)
        std::rethrow_exception(failure);
    if (write && !file.keysInPlace) {
        // A key that came twice keeps its first place and takes the last value.
        write_lang_text(fresh.repeated ? qm::json::dumps(cache_dic, 1) : std::move(file.text), cache_file_path);
    }
    return cache_file_path;
}

} // namespace qm::lang
