#include "common/lang/cache_rows.h"

#include "common/json/json.h"
#include "common/text/utf8.h"

#include <boost/json/basic_parser_impl.hpp>

#include <cstring>
#include <string>

namespace qm::lang {

namespace {

using Kind = CacheRow::Kind;

// Events of the parser, depth 1 being the members of the cache object and depth 2 the members of
// one entry. Only a text "trans" directly in an entry object is read here; every other shape of
// an entry is left to the map.
class Reader : public qm::json::ParserHandlerBase
{
public:
    Reader(const boost::json::object &lang, std::vector<CacheRow> &rows) : m_lang(lang), m_rows(rows) {}

    bool top_is_object() const { return m_topIsObject; }

    bool on_document_begin(ec_t &) { return true; }
    bool on_document_end(ec_t &) { return true; }
    bool on_object_begin(ec_t &)
    {
        ++m_depth;
        if (m_depth == 1) {
            m_topIsObject = true;
        } else if (m_depth == 2) {
            m_members = 0;
            m_inTrans = false;
            m_hasTrans = false;
        } else if (m_depth == 3 && m_inTrans) {
            set_trans(Kind::Resolve);
        }
        return true;
    }
    bool on_object_end(std::size_t, ec_t &)
    {
        if (m_depth == 2)
            finish_entry(m_members == 0 ? Kind::Nothing : m_hasTrans ? m_trans : Kind::Missing);
        --m_depth;
        return true;
    }
    bool on_array_begin(ec_t &ec)
    {
        ++m_depth;
        if (m_depth == 1) {
            ec = boost::json::error::syntax; // not an object: the map's parse reports it
            return false;
        }
        if (m_depth == 2)
            m_inTrans = false;
        else if (m_depth == 3 && m_inTrans)
            set_trans(Kind::Resolve);
        return true;
    }
    bool on_array_end(std::size_t, ec_t &)
    {
        if (m_depth == 2)
            finish_entry(Kind::Resolve);
        --m_depth;
        return true;
    }
    bool on_key_part(sv s, std::size_t, ec_t &)
    {
        if (m_depth <= 2)
            m_key.append(s.data(), s.size());
        return true;
    }
    bool on_key(sv s, std::size_t, ec_t &)
    {
        if (m_depth > 2)
            return true;
        std::string_view key(s.data(), s.size());
        if (!m_key.empty()) {
            m_key.append(s.data(), s.size());
            key = m_key;
        }
        if (m_depth == 1) {
            m_row = row_of(key);
        } else {
            ++m_members;
            m_inTrans = key == "trans";
        }
        m_key.clear();
        return true;
    }
    bool on_string_part(sv s, std::size_t, ec_t &)
    {
        if (m_depth == 2 && m_inTrans)
            m_text.append(s.data(), s.size());
        return true;
    }
    bool on_string(sv s, std::size_t, ec_t &)
    {
        if (m_depth == 1) {
            finish_entry(Kind::Resolve);
        } else if (m_depth == 2 && m_inTrans) {
            std::string_view text(s.data(), s.size());
            if (!m_text.empty()) {
                m_text.append(s.data(), s.size());
                text = m_text;
            }
            // A string token of the text itself, never a number kept as text.
            m_translation = qm::text::decode_utf8_trusted(text.data(), static_cast<qsizetype>(text.size()));
            m_text.clear();
            set_trans(Kind::Translation);
        }
        return true;
    }
    bool on_number_part(sv, ec_t &) { return true; }
    bool on_int64(std::int64_t, sv, ec_t &) { return scalar(Kind::Resolve); }
    bool on_uint64(std::uint64_t, sv, ec_t &) { return scalar(Kind::Resolve); }
    bool on_double(double, sv, ec_t &) { return scalar(Kind::Resolve); }
    bool on_bool(bool, ec_t &) { return scalar(Kind::Resolve); }
    bool on_null(ec_t &) { return scalar(m_depth == 1 ? Kind::Resolve : Kind::Nothing); }
    bool on_comment_part(sv, ec_t &) { return true; }
    bool on_comment(sv, ec_t &) { return true; }

private:
    // The row of a key: the entry after the last one found is nearly always it (the cache is
    // written in row order), else a lookup. -1 for a key the document does not have.
    qsizetype row_of(std::string_view key)
    {
        const std::size_t size = m_lang.size();
        if (m_next < size && (m_lang.begin() + m_next)->key() == key)
            return static_cast<qsizetype>(m_next++);
        const auto it = m_lang.find(key);
        if (it == m_lang.end())
            return -1;
        m_next = static_cast<std::size_t>(it - m_lang.begin()) + 1;
        return static_cast<qsizetype>(m_next - 1);
    }
    bool scalar(Kind kind)
    {
        if (m_depth == 1)
            finish_entry(Kind::Resolve);
        else if (m_depth == 2 && m_inTrans)
            set_trans(kind);
        return true;
    }
    void set_trans(Kind kind)
    {
        m_hasTrans = true;
        m_trans = kind;
    }
    void finish_entry(Kind kind)
    {
        if (m_row < 0)
            return;
        CacheRow &row = m_rows[static_cast<std::size_t>(m_row)];
        row.kind = kind;
        row.translation = kind == Kind::Translation ? std::move(m_translation) : QString();
        m_translation = QString();
    }

    const boost::json::object &m_lang;
    std::vector<CacheRow> &m_rows;
    std::size_t m_depth = 0;
    bool m_topIsObject = false;
    qsizetype m_row = -1;    // row of the current cache entry
    std::size_t m_next = 0;  // index in lang_dic after the last entry found
    std::size_t m_members = 0;
    bool m_inTrans = false;  // the current member of the entry is "trans"
    bool m_hasTrans = false;
    Kind m_trans = Kind::Nothing;
    QString m_translation;   // the last text "trans" of the current entry
    std::string m_key;       // pieces of a key split across buffers
    std::string m_text;      // pieces of a "trans" text
};

} // namespace

bool read_cache_rows(const QByteArray &cache, const boost::json::object &lang_dic, std::vector<CacheRow> &rows)
{
    rows.assign(lang_dic.size(), CacheRow{});
    boost::json::parse_options opts;
    opts.max_depth = qm::json::MAX_DEPTH;
    boost::json::basic_parser<Reader> p(opts, lang_dic, rows);
    boost::system::error_code ec;
    const std::size_t n = p.write_some(false, cache.constData(), static_cast<std::size_t>(cache.size()), ec);
    if (ec || !p.done() || !p.handler().top_is_object())
        return false;
    for (std::size_t rest = n; rest < static_cast<std::size_t>(cache.size()); ++rest) {
        const char c = cache.constData()[rest];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

namespace {

// A scan of the cache's bytes in the one shape read_cache_map builds; false at anything else.
class CacheScan
{
public:
    struct Entry
    {
        std::string_view key, ori, trans;
    };

    explicit CacheScan(std::string_view bytes) : m_p(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool scan(std::vector<Entry> &entries)
    {
        if (!skip_ws() || *m_p++ != '{' || !skip_ws())
            return false;
        if (*m_p == '}') {
            ++m_p;
            return at_end();
        }
        for (;;) {
            Entry e;
            if (!string(e.key) || !colon() || !take('{') || !member("ori", e.ori) || !take(',') ||
                !member("trans", e.trans) || !take('}') || !skip_ws())
                return false;
            entries.push_back(e);
            const char c = *m_p++;
            if (c == '}')
                return at_end();
            if (c != ',' || !skip_ws())
                return false;
        }
    }

private:
    static bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    // Skips white space; false at the end of the bytes.
    bool skip_ws()
    {
        while (m_p != m_end && is_ws(*m_p))
            ++m_p;
        return m_p != m_end;
    }
    bool at_end()
    {
        while (m_p != m_end && is_ws(*m_p))
            ++m_p;
        return m_p == m_end;
    }
    bool take(char c)
    {
        if (!skip_ws() || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool colon() { return take(':'); }
    bool member(std::string_view name, std::string_view &value)
    {
        std::string_view key;
        return skip_ws() && string(key) && key == name && colon() && skip_ws() && string(value);
    }
    // A string without escapes or control characters, in valid UTF-8; m_p at its opening quote.
    bool string(std::string_view &out)
    {
        if (*m_p != '"')
            return false;
        const char *begin = ++m_p;
        std::uint64_t high = 0;
        for (;;) {
            while (m_end - m_p >= 8) {
                std::uint64_t w;
                std::memcpy(&w, m_p, 8);
                if (qm::json::word_needs_escape(w))
                    break;
                high |= w;
                m_p += 8;
            }
            if (m_p == m_end)
                return false;
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"')
                break;
            if (c < 0x20 || c == '\\')
                return false;
            high |= c;
            ++m_p;
        }
        out = std::string_view(begin, static_cast<std::size_t>(m_p - begin));
        ++m_p;
        return (high & 0x8080808080808080ull) == 0 ||
               qm::text::find_invalid_utf8(out.data(), static_cast<qsizetype>(out.size())) < 0;
    }

    const char *m_p;
    const char *m_end;
};

} // namespace

std::optional<boost::json::object> read_cache_map(std::string_view bytes, boost::json::storage_ptr sp)
{
    std::vector<CacheScan::Entry> entries;
    entries.reserve(bytes.size() / 64 + 1);
    if (!CacheScan(bytes).scan(entries))
        return std::nullopt;
    boost::json::object map(sp);
    map.reserve(entries.size());
    for (const CacheScan::Entry &e : entries) {
        boost::json::object entry(sp);
        entry.reserve(2);
        entry.emplace("ori", boost::json::string_view(e.ori.data(), e.ori.size()));
        entry.emplace("trans", boost::json::string_view(e.trans.data(), e.trans.size()));
        // A repeated key keeps its first place and takes the last value, as the parser's map.
        map.insert_or_assign(boost::json::string_view(e.key.data(), e.key.size()), std::move(entry));
    }
    return map;
}

} // namespace qm::lang
