/*
 * Turns the glossary's JSON text into a list of entries in one streaming pass, without building a
 * document tree. parse_glossary_json() feeds the whole text to a Boost.JSON parser whose events
 * drive GlossaryHandler: a key picks the current entry, and the texts in the array after it become
 * its renderings. The nesting depth decides which events are allowed, and the first wrong one
 * stops the parser with a message that leaves as qm::Error.
 */
#include "common/glossary/glossary_json.h"

#include "common/error.h"

#include <QHash>

#include <boost/json/basic_parser_impl.hpp>

#include <optional>
#include <string>

namespace qm::glossary {

namespace {

using boost::json::error_code;
using boost::json::string_view;

// Event handler of the streaming parser: accepts exactly {"key": ["text", ...], ...}.
struct GlossaryHandler
{
    // basic_parser takes these limits from its handler; the largest value leaves the sizes
    // unbounded.
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    std::vector<Entry> entries;
    // Index of each key in entries, so that a repeated key finds its first entry again.
    QHash<QString, std::size_t> position;
    // Pieces of the key or text being read, which may arrive in several events; empty between
    // them.
    std::string part;
    // 0 outside the object, 1 inside it, 2 inside a key's array.
    int depth = 0;
    std::size_t current = 0;
    std::optional<QString> problem;

    bool fail(error_code &ec, QString message)
    {
        problem = std::move(message);
        ec = boost::json::error::syntax; // stops the parser; the message above is what counts
        return false;
    }
    bool bad_value(error_code &ec)
    {
        // At depth 0 no entry may exist yet, so entries[current] must not be touched.
        if (depth == 0)
            return fail(ec, QStringLiteral("术语库文件的顶层不是 JSON 对象。"));
        return fail(ec, QStringLiteral("术语库条目“%1”的值不是文本列表。").arg(entries[current].key));
    }

    bool on_document_begin(error_code &) { return true; }
    bool on_document_end(error_code &) { return true; }

    bool on_object_begin(error_code &ec)
    {
        if (depth != 0)
            return bad_value(ec);
        depth = 1;
        return true;
    }
    bool on_object_end(std::size_t, error_code &)
    {
        depth = 0;
        return true;
    }
    bool on_array_begin(error_code &ec)
    {
        if (depth != 1)
            return bad_value(ec);
        depth = 2;
        // A repeated key starts afresh: {"a": ["x"], "b": [], "a": ["y"]} gives a with only y,
        // then b with no renderings.
        entries[current].renderings.clear();
        return true;
    }
    bool on_array_end(std::size_t, error_code &)
    {
        depth = 1;
        return true;
    }

    bool on_key_part(string_view s, std::size_t, error_code &)
    {
        part.append(s.data(), s.size());
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code &)
    {
        part.append(s.data(), s.size());
        QString key = QString::fromUtf8(part.data(), int(part.size()));
        part.clear();
        auto it = position.constFind(key);
        if (it != position.constEnd()) {
            current = *it;
        } else {
            // Taken before push_back(), so it is the new entry's index; position gets its copy of
            // the key before the key is moved away.
            current = entries.size();
            position.insert(key, current);
            entries.push_back({std::move(key), {}});
        }
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code &)
    {
        part.append(s.data(), s.size());
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code &ec)
    {
        part.append(s.data(), s.size());
        if (depth != 2) {
            part.clear();
            return bad_value(ec);
        }
        entries[current].renderings.append(QString::fromUtf8(part.data(), int(part.size())));
        part.clear();
        return true;
    }

    // Parts pass because the number's closing event below refuses it anyway.
    bool on_number_part(string_view, error_code &) { return true; }
    bool on_int64(std::int64_t, string_view, error_code &ec) { return bad_value(ec); }
    bool on_uint64(std::uint64_t, string_view, error_code &ec) { return bad_value(ec); }
    bool on_double(double, string_view, error_code &ec) { return bad_value(ec); }
    bool on_bool(bool, error_code &ec) { return bad_value(ec); }
    bool on_null(error_code &ec) { return bad_value(ec); }
    bool on_comment_part(string_view, error_code &) { return true; }
    bool on_comment(string_view, error_code &) { return true; }
};

bool is_json_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::vector<Entry> parse_glossary_json(const QByteArray &utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        throw qm::Error(QStringLiteral("术语库文件以字节顺序标记（BOM）开头，不是有效的 JSON。"));

    boost::json::parse_options options;
    // The handler refuses a third level itself, so its own message comes before this limit is
    // reached.
    options.max_depth = 4;
    boost::json::basic_parser<GlossaryHandler> parser(options);
    error_code ec;
    // false means that no more text follows, so a text cut short is an error.
    const std::size_t used = parser.write_some(false, utf8.constData(), std::size_t(utf8.size()), ec);
    GlossaryHandler &h = parser.handler();
    // fail() sets ec too, so problem has to be looked at first or its message would be lost.
    if (h.problem)
        throw qm::Error(*h.problem);
    if (ec)
        throw qm::Error(QStringLiteral("术语库文件不是有效的 JSON（第 %1 字节附近）：%2")
                            .arg(used)
                            .arg(QString::fromStdString(ec.message())));
    for (std::size_t i = used; i < std::size_t(utf8.size()); ++i)
        if (!is_json_blank(utf8.constData()[i]))
            throw qm::Error(QStringLiteral("术语库文件在 JSON 对象之后还有多余内容（第 %1 字节）。").arg(i));
    // h is a reference into the parser; without the move the whole list would be copied.
    return std::move(h.entries);
}

} // namespace qm::glossary
