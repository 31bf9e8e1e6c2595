/*
 * Reads and writes language files, turning bytes into JSON objects and back. On the way in,
 * parse_lang_bytes checks the encoding, cuts the text into lines and lets lang_line classify each
 * one; JSON goes to the parser with the path put before its error text. On the way out, lang_text
 * builds the lines with "\n" ends, and write_lang_text converts those ends once, just before the
 * atomic write. append_one_line is shared by lang_text and loses_end_white_space, so the loss test
 * sees the same escaped text that gets written.
 */
#include "common/lang/lang_file.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/atomic_write.h"
#include "common/text/strings.h"
#include "common/text/utf8.h"

#include <algorithm>

namespace qm::lang {

namespace {

// "\n" becomes the platform's line end; the text itself never holds other line breaks.
void use_platform_line_ends(std::string &s)
{
#ifdef Q_OS_WIN
    std::string out;
    // Room for one line break per 16 bytes: 1600 bytes reserve 1700. Shorter lines only make the
    // string grow.
    out.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        if (c == '\n')
            out.push_back('\r');
        out.push_back(c);
    }
    s.swap(out);
#else
    (void)s;
#endif
}

void append_one_line(std::string &out, std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // CR LF counts as one break, so "a\r\nb" gives a single escape; without the skip below it
        // would give two.
        if (c == '\r' || c == '\n') {
            out += "\\n";
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
}

} // namespace

boost::json::value parse_json_file(const QString &path, boost::json::storage_ptr sp)
{
    return parse_json_bytes(qm::text::read_file_bytes(path), path, std::move(sp));
}

boost::json::value parse_json_bytes(const QByteArray &bytes, const QString &path, boost::json::storage_ptr sp)
{
    try {
        return qm::json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), std::move(sp));
    } catch (const qm::Error &e) {
        throw qm::Error(QStringLiteral("%1：%2").arg(path, e.message()));
    }
}

void parse_lang_bytes(const QByteArray &bytes, boost::json::object &out, const QString &path)
{
    try {
        // Runs before `out` is touched, so malformed UTF-8 leaves the caller's object as it was.
        qm::text::check_utf8_strict(bytes.constData(), bytes.size());
    } catch (const qm::Error &e) {
        throw qm::Error(QStringLiteral("%1：%2").arg(path, e.message()));
    }
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Room for one entry per line, but never more than a real file needs: a hostile file of
    // empty lines must not reserve gigabytes.
    out.reserve(out.size() + std::min<std::size_t>(static_cast<std::size_t>(bytes.count('\n')) + 1, 1u << 17));
    qsizetype number = 0;
    for_each_lang_line(all, [&](std::string_view raw, std::string_view) {
        // Blank and comment lines count too, so the number in the message is the line's position
        // in the file.
        ++number;
        const LangLine line = lang_line(raw);
        if (line.kind == LangLine::NoEquals) {
            // A byte-order mark is invisible in the message, yet it is why a "#" comment after
            // it was not taken for one.
            const bool bom = line.line.substr(0, 3) == "\xEF\xBB\xBF";
            throw qm::Error(QStringLiteral("%1 第 %2 行缺少“=”：%3%4")
                                .arg(path)
                                .arg(number)
                                .arg(qm::text::decode_utf8_trusted(line.line.data(), static_cast<qsizetype>(line.line.size())),
                                     bom ? QStringLiteral("（该行以 BOM（U+FEFF）开头）") : QString()));
        }
        if (line.kind == LangLine::Entry)
            out.insert_or_assign(boost::json::string_view(line.key.data(), line.key.size()),
                                 boost::json::string_view(line.value.data(), line.value.size()));
    });
}

LangLine lang_line(std::string_view raw)
{
    LangLine out;
    out.line = qm::text::py_strip_utf8(raw);
    if (out.line.empty() || out.line.front() == '#')
        return out;
    // The first "=" splits: "a = b=c" gives key "a" and value "b=c", and "=x" gives an empty key.
    // All three views point into `raw`, so they hold only while its buffer lives.
    const std::size_t eq = out.line.find('=');
    if (eq == std::string_view::npos) {
        out.kind = LangLine::NoEquals;
        return out;
    }
    out.kind = LangLine::Entry;
    out.key = qm::text::py_strip_utf8(out.line.substr(0, eq));
    out.value = qm::text::py_strip_utf8(out.line.substr(eq + 1));
    return out;
}

std::string lang_text(const boost::json::object &data)
{
    std::string out;
    std::size_t guess = 0;
    // The 2 is for "=" and the line end: key "k" with text "v" needs 4 bytes. A value that is no
    // string counts as 16, and escaped breaks add a byte, so this is an estimate only.
    for (const auto &kv : data)
        guess += kv.key().size() + qm::json::string_text(kv.value()).value_or("0123456789abcdef").size() + 2;
    out.reserve(guess);
    for (const auto &kv : data) {
        append_one_line(out, kv.key());
        out.push_back('=');
        // Types are not kept: the number 5 and the string "5" both become "k=5", which reads back
        // as a string.
        if (const auto text = qm::json::string_text(kv.value()))
            append_one_line(out, *text);
        else
            out += qm::json::dumps(kv.value());
        out.push_back('\n');
    }
    return out;
}

bool loses_end_white_space(std::string_view text)
{
    // Kept per thread so that calls over many values reuse one buffer's capacity.
    thread_local std::string line;
    line.clear();
    append_one_line(line, text);
    // Measured after escaping: "a " shrinks from 2 to 1 and is a loss, while "a\n" now ends in the
    // letter n and is none.
    return qm::text::py_strip_utf8(line).size() != line.size();
}

void save_lang_file(const boost::json::object &data, const QString &path, const QString &text)
{
    std::string content;
    if (path.endsWith(QLatin1String(".lang")))
        content = lang_text(data);
    else if (path.endsWith(QLatin1String(".json")))
        content = qm::json::dumps(data, 1);
    else if (path.endsWith(QLatin1String(".snbt")))
        qm::json::append_utf8(content, text);
    else
        return;
    write_lang_text(std::move(content), path);
}

void write_lang_text(std::string content, const QString &path)
{
    // Must come before the write: fromRawData copies nothing, and this swap may replace the buffer
    // it points to. `content` is held by value, so it outlives the write.
    use_platform_line_ends(content);
    qm::text::write_file_atomic(path, QByteArray::fromRawData(content.data(), static_cast<int>(content.size())),
                                qm::text::Folders::MustExist);
}

} // namespace qm::lang
