#include "common/lang/lang_convert.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/text/atomic_write.h"
#include "common/text/strings.h"
#include "common/text/utf8.h"

#include <QFileInfo>
#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace qm::lang {

namespace {

QByteArray with_platform_line_ends(const std::string &text)
{
    return qm::text::to_platform_line_ends(QByteArray::fromStdString(text));
}

// A key shown in a message: as a JSON string, so that a line break or white space is visible.
QString shown_key(std::string_view key)
{
    std::string literal;
    qm::json::append_string_literal(literal, key);
    return QString::fromStdString(literal);
}

// Why `key` cannot be written as "key=value" and read back as the same key; empty when it can.
QString unwritable_key_reason(std::string_view key)
{
    if (key.find('=') != std::string_view::npos)
        return QStringLiteral("含有“=”");
    if (key.find('\n') != std::string_view::npos || key.find('\r') != std::string_view::npos)
        return QStringLiteral("含有换行符");
    if (qm::text::py_strip_utf8(key).size() != key.size())
        return QStringLiteral("首尾有空白字符");
    if (!key.empty() && key.front() == '#')
        return QStringLiteral("以“#”开头");
    return QString();
}

// A decimal number reduced to sign, significant digits and exponent, so that two spellings of
// one value compare equal ("1e5" and "100000.0"). Empty for text that is no decimal number.
std::string canonical_decimal(std::string_view s)
{
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    std::string digits;
    long long exponent = 0;
    bool any = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, any = true)
        digits.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, any = true) {
            digits.push_back(s[i]);
            --exponent;
        }
    }
    if (!any)
        return std::string();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            minus = s[i++] == '-';
        long long e = 0;
        bool expDigits = false;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, expDigits = true)
            e = std::min<long long>(e * 10 + (s[i] - '0'), 1'000'000'000LL);
        if (!expDigits)
            return std::string();
        exponent += minus ? -e : e;
    }
    if (i != s.size())
        return std::string();
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

// Walks a JSON text for numbers that are not 64-bit integers and finds the first whose value
// changes when it is kept as a double and written again (more digits than a double holds;
// numbers beyond its range and long integers the reader keeps as their text), with the
// top-level key it stands under.
struct LossyNumberFinder : qm::json::ParserHandlerBase
{
    int depth = 0;
    std::string key;     // the top-level key being read or last read
    bool keyDone = true;
    std::string number;  // earlier pieces of a number split across input buffers
    bool found = false;
    std::string foundKey;
    std::string foundNumber;

    bool on_document_begin(ec_t &) { return true; }
    bool on_document_end(ec_t &) { return true; }
    bool on_object_begin(ec_t &) { ++depth; return true; }
    bool on_object_end(std::size_t, ec_t &) { --depth; return true; }
    bool on_array_begin(ec_t &) { ++depth; return true; }
    bool on_array_end(std::size_t, ec_t &) { --depth; return true; }
    bool on_key_part(sv s, std::size_t, ec_t &) { take_key(s, false); return true; }
    bool on_key(sv s, std::size_t, ec_t &) { take_key(s, true); return true; }
    bool on_string_part(sv, std::size_t, ec_t &) { return true; }
    bool on_string(sv, std::size_t, ec_t &) { return true; }
    bool on_number_part(sv s, ec_t &) { number.append(s.data(), s.size()); return true; }
    bool on_int64(std::int64_t, sv, ec_t &) { number.clear(); return true; }
    bool on_uint64(std::uint64_t, sv, ec_t &) { number.clear(); return true; }
    bool on_double(double d, sv s, ec_t &ec)
    {
        number.append(s.data(), s.size());
        if (!keeps(d, number)) {
            found = true;
            foundKey = key;
            foundNumber = number;
            ec = boost::json::error::exception; // stop: one is enough
            number.clear();
            return false;
        }
        number.clear();
        return true;
    }
    bool on_bool(bool, ec_t &) { return true; }
    bool on_null(ec_t &) { return true; }
    bool on_comment_part(sv, ec_t &) { return true; }
    bool on_comment(sv, ec_t &) { return true; }

    void take_key(sv s, bool last)
    {
        if (depth != 1)
            return;
        if (keyDone)
            key.clear();
        key.append(s.data(), s.size());
        keyDone = last;
    }

    // The value read (correctly rounded, as the JSON reader keeps it) written back in the
    // writer's form denotes the same decimal number as the text.
    static bool keeps(double fast, const std::string &text)
    {
        if (qm::json::keeps_number_as_text(text))
            return true; // the reader holds it as its text and the writer gives that text back
        double exact = fast;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), exact);
        if (res.ec == std::errc::result_out_of_range)
            return false;
        if (res.ec != std::errc() || res.ptr != text.data() + text.size())
            exact = fast;
        if (!std::isfinite(exact))
            return false;
        return canonical_decimal(qm::json::float_repr(exact)) == canonical_decimal(text);
    }
};

bool holds_double(const boost::json::value &v)
{
    switch (v.kind()) {
    case boost::json::kind::double_:
        return true;
    case boost::json::kind::array:
        for (const auto &e : v.get_array())
            if (holds_double(e))
                return true;
        return false;
    case boost::json::kind::object:
        for (const auto &kv : v.get_object())
            if (holds_double(kv.value()))
                return true;
        return false;
    default:
        return false;
    }
}

void refuse_lossy_numbers(std::string_view bytes, const QString &name)
{
    boost::json::parse_options opts;
    opts.max_depth = qm::json::MAX_DEPTH;
    boost::json::basic_parser<LossyNumberFinder> p(opts);
    boost::system::error_code ec;
    p.write_some(false, bytes.data(), bytes.size(), ec);
    const LossyNumberFinder &h = p.handler();
    if (h.found) {
        const QString number = QString::fromStdString(h.foundNumber.size() > 40 ? h.foundNumber.substr(0, 40) + "…"
                                                                                : h.foundNumber);
        throw qm::Error(QStringLiteral("%1：键 %2 下的数值 %3 超出能精确保存的位数或范围，转换后会改变，未写入")
                            .arg(name, shown_key(h.foundKey), number));
    }
}

} // namespace

QByteArray lang_to_json_bytes(const QByteArray &lang, const QString &name)
{
    boost::json::object entries(qm::json::make_arena());
    parse_lang_bytes(lang, entries, name);
    return with_platform_line_ends(qm::json::dumps(entries, 4));
}

LangOutput json_to_lang(const QByteArray &json, const QString &name)
{
    const std::string_view bytes(json.constData(), static_cast<std::size_t>(json.size()));
    boost::json::value doc;
    try {
        doc = qm::json::parse(bytes, qm::json::make_arena());
    } catch (const qm::Error &e) {
        throw qm::Error(QStringLiteral("%1：%2").arg(name, e.message()));
    }
    const boost::json::object *object = doc.if_object();
    if (!object)
        throw qm::Error(QStringLiteral("%1：顶层不是 JSON 对象，无法转换为 .lang").arg(name));
    for (const auto &kv : *object) {
        const std::string_view key(kv.key().data(), kv.key().size());
        const QString reason = unwritable_key_reason(key);
        if (!reason.isEmpty())
            throw qm::Error(QStringLiteral("%1：键 %2 %3，写成 .lang 后无法读回同一条目，未写入")
                                .arg(name, shown_key(key), reason));
    }
    if (holds_double(doc))
        refuse_lossy_numbers(bytes, name);
    LangOutput out;
    for (const auto &kv : *object) {
        const auto text = qm::json::string_text(kv.value());
        if (text && loses_end_white_space(*text))
            ++out.trimmed_values;
    }
    out.bytes = with_platform_line_ends(lang_text(*object));
    return out;
}

QByteArray json_to_lang_bytes(const QByteArray &json, const QString &name)
{
    return json_to_lang(json, name).bytes;
}

QString conversion_target(const QString &path, Conversion conversion)
{
    const QString from = conversion == Conversion::LangToJson ? QStringLiteral(".lang") : QStringLiteral(".json");
    const QString to = conversion == Conversion::LangToJson ? QStringLiteral(".json") : QStringLiteral(".lang");
    if (!path.endsWith(from))
        return QString();
    // As os.path.splitext: the last dot of the name starts the extension unless only dots
    // stand before it.
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    int stem = path.size() - from.size();
    bool onlyDots = true;
    for (int i = nameStart; i < stem; ++i)
        if (path[i] != QLatin1Char('.'))
            onlyDots = false;
    if (onlyDots)
        stem = path.size();
    return path.left(stem) + to;
}

Converted convert_file(const QString &path, Conversion conversion)
{
    const QString target = conversion_target(path, conversion);
    if (target.isEmpty())
        throw qm::Error(QStringLiteral("%1：不是 %2 文件")
                            .arg(path, conversion == Conversion::LangToJson ? QStringLiteral(".lang")
                                                                            : QStringLiteral(".json")));
    const QByteArray source = qm::text::read_file_bytes(path);
    // The file stands selected in front of the translator: its name says enough.
    const QString name = QFileInfo(path).fileName();
    Converted done{target, 0};
    QByteArray out;
    if (conversion == Conversion::LangToJson) {
        out = lang_to_json_bytes(source, name);
    } else {
        LangOutput lang = json_to_lang(source, name);
        out = std::move(lang.bytes);
        done.trimmed_values = lang.trimmed_values;
    }
    qm::text::write_file_atomic(target, out, qm::text::Folders::MustExist);
    return done;
}

QString converted_text(const Converted &converted)
{
    QString text = QStringLiteral("转化成功！");
    if (converted.trimmed_values > 0)
        text += QStringLiteral("%1 个值首尾的空白在 .lang 中无法保留").arg(converted.trimmed_values);
    return text;
}

} // namespace qm::lang
