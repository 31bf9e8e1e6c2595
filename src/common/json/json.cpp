#include "common/json/json.h"

#include "common/error.h"
#include "common/text/utf8.h"

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace qm::json {

namespace {

QString describe(const boost::system::error_code &ec)
{
    using boost::json::error;
    if (ec == error::syntax)
        return QStringLiteral("语法错误");
    if (ec == error::extra_data)
        return QStringLiteral("末尾有多余的内容");
    if (ec == error::incomplete)
        return QStringLiteral("内容不完整");
    if (ec == error::too_deep)
        return QStringLiteral("嵌套层数过深");
    if (ec == error::exponent_overflow)
        return QStringLiteral("数字的指数过大");
    if (ec == error::illegal_leading_surrogate || ec == error::illegal_trailing_surrogate
        || ec == error::expected_hex_digit || ec == error::expected_utf16_escape)
        return QStringLiteral("无效的转义序列");
    if (ec == error::object_too_large || ec == error::array_too_large
        || ec == error::key_too_large || ec == error::string_too_large)
        return QStringLiteral("内容过大");
    return QString::fromStdString(ec.message());
}

[[noreturn]] void fail(std::string_view bytes, std::size_t offset, const QString &what)
{
    if (offset > bytes.size())
        offset = bytes.size();
    qsizetype line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column; // count code points, not bytes
        }
    }
    throw qm::Error(QStringLiteral("JSON 解析失败：第 %1 行第 %2 列：%3").arg(line).arg(column).arg(what));
}

inline bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number whose text is an integer: the library hands those to on_double only when they do not
// fit 64 bits.
bool is_integer_text(std::string_view text)
{
    return text.find_first_of(".eE") == std::string_view::npos;
}

} // namespace

bool keeps_number_as_text(std::string_view text)
{
    double exact = 0.0;
    return std::from_chars(text.data(), text.data() + text.size(), exact).ec == std::errc::result_out_of_range ||
           is_integer_text(text);
}

namespace {

// The library's own value builder, except for numbers that are not 64-bit integers: the
// library's fast conversion is often one unit in the last place off (about one value in ten
// in [0, 1000)), so a file read and written again would change its numbers. Those are
// converted once more from their text, correctly rounded; a number that a double cannot hold
// at all is kept as its text (see is_number_text).
struct ValueBuilder : qm::json::ParserHandlerBase
{
    boost::json::value_stack st;
    std::string number; // earlier pieces of a number split across input buffers

    bool on_document_begin(ec_t &) { return true; }
    bool on_document_end(ec_t &) { return true; }
    bool on_object_begin(ec_t &) { return true; }
    bool on_object_end(std::size_t n, ec_t &) { st.push_object(n); return true; }
    bool on_array_begin(ec_t &) { return true; }
    bool on_array_end(std::size_t n, ec_t &) { st.push_array(n); return true; }
    bool on_key_part(sv s, std::size_t, ec_t &) { st.push_chars(s); return true; }
    bool on_key(sv s, std::size_t, ec_t &) { st.push_key(s); return true; }
    bool on_string_part(sv s, std::size_t, ec_t &) { st.push_chars(s); return true; }
    bool on_string(sv s, std::size_t, ec_t &) { st.push_string(s); return true; }
    bool on_number_part(sv s, ec_t &) { number.append(s.data(), s.size()); return true; }
    bool on_int64(std::int64_t i, sv, ec_t &) { number.clear(); st.push_int64(i); return true; }
    bool on_uint64(std::uint64_t u, sv, ec_t &) { number.clear(); st.push_uint64(u); return true; }
    bool on_double(double d, sv s, ec_t &)
    {
        std::string_view text(s.data(), s.size());
        if (!number.empty()) {
            number.append(s.data(), s.size());
            text = number;
        }
        double exact = 0.0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), exact);
        if (res.ec == std::errc::result_out_of_range || is_integer_text(text)) {
            // Infinity, a value rounded to zero, or an integer of more than 64 bits: written
            // back from a double it would be unreadable or another number.
            st.push_chars(sv(NUMBER_TEXT_MARK, 1));
            st.push_string(sv(text.data(), text.size()));
            number.clear();
            return true;
        }
        if (res.ec != std::errc() || res.ptr != text.data() + text.size())
            exact = d;
        number.clear();
        st.push_double(exact);
        return true;
    }
    bool on_bool(bool b, ec_t &) { st.push_bool(b); return true; }
    bool on_null(ec_t &) { st.push_null(); return true; }
    bool on_comment_part(sv, ec_t &) { return true; }
    bool on_comment(sv, ec_t &) { return true; }
};

} // namespace

boost::json::value parse(std::string_view bytes, boost::json::storage_ptr sp)
{
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        fail(bytes, 0, QStringLiteral("文件以 UTF-8 BOM 开头"));
    boost::json::parse_options opts;
    opts.max_depth = MAX_DEPTH;
    boost::json::basic_parser<ValueBuilder> p(opts);
    p.handler().st.reset(std::move(sp));
    boost::system::error_code ec;
    const std::size_t n = p.write_some(false, bytes.data(), bytes.size(), ec);
    if (ec) {
        // The library calls a bad UTF-8 byte a syntax error; name it, and where it is.
        const std::size_t upto = std::min(bytes.size(), n + 4);
        const qsizetype bad = qm::text::find_invalid_utf8(bytes.data(), static_cast<qsizetype>(upto));
        if (bad >= 0 && static_cast<std::size_t>(bad) <= n)
            fail(bytes, static_cast<std::size_t>(bad),
                 QStringLiteral("不是有效的 UTF-8 编码：第 %1 字节处有无效字节").arg(bad + 1));
        fail(bytes, n, describe(ec));
    }
    if (!p.done())
        fail(bytes, n, describe(boost::json::error::incomplete));
    // write_some stops after the first complete value: anything but white space after it is an error.
    std::size_t rest = n;
    while (rest < bytes.size() && is_ws(bytes[rest]))
        ++rest;
    if (rest < bytes.size())
        fail(bytes, rest, describe(boost::json::error::extra_data));
    return p.handler().st.release();
}

void append_string_literal(std::string &out, std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    out.push_back('"');
    const char *p = s.data();
    const char *end = p + s.size();
    const char *run = p;
    while (p != end) {
        // Eight plain bytes at a time: almost every string of a language file has nothing to escape.
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (word_needs_escape(w))
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++p;
            continue;
        }
        out.append(run, p);
        run = ++p;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default: {
            const char esc[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            out.append(esc, 6);
        }
        }
    }
    out.append(run, end);
    out.push_back('"');
}

std::string float_repr(double d)
{
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest digits that round-trip, in scientific form: [-]d[.ddd]e[+-]xx
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, res.ptr - buf);
    bool negative = false;
    if (!sci.empty() && sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.')
            digits.push_back(c);
    int exp10 = 0;
    std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);
    std::string out = negative ? "-" : "";
    const int decpt = exp10 + 1; // digits d1 d2 ... stand for 0.d1d2... * 10^decpt
    if (decpt > -4 && decpt <= 16) {
        if (decpt <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-decpt), '0');
            out += digits;
        } else if (static_cast<std::size_t>(decpt) >= digits.size()) {
            out += digits;
            out.append(decpt - digits.size(), '0');
            out += ".0";
        } else {
            out += digits.substr(0, decpt);
            out += '.';
            out += digits.substr(decpt);
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += exp10 < 0 ? '-' : '+';
        const int a = exp10 < 0 ? -exp10 : exp10;
        if (a < 10)
            out += '0';
        out += std::to_string(a);
    }
    return out;
}

namespace {

void newline(std::string &out, int indent, int level)
{
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent) * level, ' ');
}

void dump(std::string &out, const boost::json::value &v, int indent, int level);

// A container in Python's layout: "[]" / "{}" when empty, otherwise one item per line at the
// next level (indent >= 0) or the items separated by ", " (indent < 0).
template <typename Items, typename WriteItem>
void dump_items(std::string &out, const Items &items, char open, char close, int indent, int level,
                WriteItem write_item)
{
    out.push_back(open);
    if (items.empty()) {
        out.push_back(close);
        return;
    }
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out.push_back(',');
        if (indent >= 0)
            newline(out, indent, level + 1);
        else if (!first)
            out.push_back(' ');
        first = false;
        write_item(item);
    }
    if (indent >= 0)
        newline(out, indent, level);
    out.push_back(close);
}

void dump_object(std::string &out, const boost::json::object &o, int indent, int level)
{
    dump_items(out, o, '{', '}', indent, level, [&](const boost::json::key_value_pair &kv) {
        append_string_literal(out, kv.key());
        out.append(": ", 2);
        dump(out, kv.value(), indent, level + 1);
    });
}

void append_integer(std::string &out, auto i)
{
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, res.ptr);
}

void dump(std::string &out, const boost::json::value &v, int indent, int level)
{
    switch (v.kind()) {
    case boost::json::kind::null: out += "null"; break;
    case boost::json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case boost::json::kind::int64: append_integer(out, v.get_int64()); break;
    case boost::json::kind::uint64: append_integer(out, v.get_uint64()); break;
    case boost::json::kind::double_: out += float_repr(v.get_double()); break;
    case boost::json::kind::string:
        if (is_number_text(v))
            out += number_text(v);
        else
            append_string_literal(out, v.get_string());
        break;
    case boost::json::kind::array:
        dump_items(out, v.get_array(), '[', ']', indent, level,
                   [&](const boost::json::value &item) { dump(out, item, indent, level + 1); });
        break;
    case boost::json::kind::object: dump_object(out, v.get_object(), indent, level); break;
    }
}

} // namespace

void append_value(std::string &out, const boost::json::value &value, int indent, int level)
{
    dump(out, value, indent, level);
}

std::string dumps(const boost::json::value &value, int indent)
{
    std::string out;
    dump(out, value, indent, 0);
    return out;
}

std::string dumps(const boost::json::object &object, int indent)
{
    std::string out;
    dump_object(out, object, indent, 0);
    return out;
}

namespace {

// The blocks of an arena. A large block is placed on whole 2 MB pages and the kernel is asked to
// back it with huge pages: a document's map fills it within milliseconds, and first touching it
// page by page would cost a fault every 4 KB.
class ArenaBlocks final : public boost::json::memory_resource
{
    static constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;
    static constexpr std::size_t LARGE = 2 * HUGE_PAGE;

    // Every block comes from malloc or aligned_alloc and goes back through free, whatever size
    // the arena names when it gives a block back.
    void *do_allocate(std::size_t n, std::size_t align) override
    {
        void *p = nullptr;
        if (n >= LARGE && align <= HUGE_PAGE) {
            const std::size_t size = (n + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
            p = std::aligned_alloc(HUGE_PAGE, size);
#ifdef MADV_HUGEPAGE
            if (p)
                ::madvise(p, size, MADV_HUGEPAGE); // only a hint: without it the block still works
#endif
        } else if (align <= alignof(std::max_align_t)) {
            p = std::malloc(n == 0 ? 1 : n);
        } else {
            p = std::aligned_alloc(align, (n + align - 1) / align * align);
        }
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    void do_deallocate(void *p, std::size_t, std::size_t) override { std::free(p); }
    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override { return this == &other; }
};

boost::json::storage_ptr arena_blocks()
{
    // Never destroyed: an arena of a static object may free its blocks at exit.
    static ArenaBlocks *const blocks = new ArenaBlocks;
    return boost::json::storage_ptr(blocks);
}

} // namespace

boost::json::storage_ptr make_arena(std::size_t expected)
{
    if (expected == 0)
        return boost::json::make_shared_resource<boost::json::monotonic_resource>();
    return boost::json::make_shared_resource<boost::json::monotonic_resource>(expected, arena_blocks());
}

void replace(boost::json::object &target, boost::json::object &&source)
{
    boost::json::object moved(std::move(source)); // takes source's storage
    std::destroy_at(&target);
    std::construct_at(&target, std::move(moved));
}

void append_utf8(std::string &out, const QString &s)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const char16_t *end = p + s.size();
    const std::size_t start = out.size();
    out.resize(start + 3 * static_cast<std::size_t>(s.size())); // no UTF-16 unit needs more
    char *d = out.data() + start;
    while (p != end) {
        // Four ASCII units at a time: keys and most sources of language files are plain ASCII.
        while (end - p >= 4) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & 0xFF80FF80FF80FF80ull)
                break;
            d[0] = static_cast<char>(p[0]);
            d[1] = static_cast<char>(p[1]);
            d[2] = static_cast<char>(p[2]);
            d[3] = static_cast<char>(p[3]);
            p += 4;
            d += 4;
        }
        if (p == end)
            break;
        char32_t c = *p++;
        if (c < 0x80) {
            *d++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p != end && *p >= 0xDC00 && *p <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            else
                c = 0xFFFD;
        }
        if (c < 0x800) {
            *d++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *d++ = static_cast<char>(0xE0 | (c >> 12));
            *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *d++ = static_cast<char>(0xF0 | (c >> 18));
            *d++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *d++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}

QString to_qstring(boost::json::string_view s)
{
    // Boost.JSON strings hold valid UTF-8 (the parser checks it); a number kept as text that
    // reaches here reads as that text, not as a replacement character.
    if (!s.empty() && s.front() == NUMBER_TEXT_MARK[0])
        s.remove_prefix(1);
    return qm::text::decode_utf8_trusted(s.data(), static_cast<qsizetype>(s.size()));
}

boost::json::string to_json_string(const QString &s, boost::json::storage_ptr sp)
{
    thread_local std::string buffer;
    buffer.clear();
    append_utf8(buffer, s);
    return boost::json::string(boost::json::string_view(buffer), std::move(sp));
}

bool is_number_text(const boost::json::value &v)
{
    const auto *s = v.if_string();
    return s && !s->empty() && s->front() == NUMBER_TEXT_MARK[0];
}

std::string_view number_text(const boost::json::value &v)
{
    const auto &s = v.get_string();
    return std::string_view(s.data() + 1, s.size() - 1);
}

std::optional<std::string_view> string_text(const boost::json::value &v)
{
    const auto *s = v.if_string();
    if (!s || (!s->empty() && s->front() == NUMBER_TEXT_MARK[0]))
        return std::nullopt;
    return std::string_view(s->data(), s->size());
}

QString text_of(const boost::json::value &v)
{
    if (const auto text = string_text(v))
        return to_qstring(*text);
    return to_qstring(dumps(v)); // a number kept as text is written as its digits
}

void append_text_of(std::string &out, const boost::json::value &v)
{
    if (const auto text = string_text(v))
        out += *text;
    else
        append_value(out, v, -1, 0);
}

} // namespace qm::json
