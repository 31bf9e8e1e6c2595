/*
 * Tests, trims, splits and counts text held as UTF-16 or as UTF-8 bytes. One white-space test on a
 * single UTF-16 unit serves both trimming functions: the byte version decodes just the character
 * at an end of the view and asks the same test, so both agree on valid UTF-8. Nothing here keeps
 * state between calls.
 */
#include "common/text/strings.h"

namespace qm::text {

bool is_unicode_space(char16_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
    // Most ASCII text leaves here after two comparisons: 'a' (0x61) is above 0x20 and below 0x85.
    if (c < 0x85)
        return false;
    switch (c) {
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

QString py_strip(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && is_unicode_space(s.at(b).unicode()))
        ++b;
    while (e > b && is_unicode_space(s.at(e - 1).unicode()))
        --e;
    // Text of white space alone does not get here as unchanged: the first loop brings b up to e,
    // and mid() gives an empty string.
    if (b == 0 && e == s.size())
        return s;
    return s.mid(b, e - b);
}

namespace {

// Byte length of the white-space character that starts at s[i], or 0.
std::size_t space_at_front(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto c0 = static_cast<unsigned char>(s[0]);
    if (c0 < 0x80)
        return is_unicode_space(c0) ? 1 : 0;
    if (c0 == 0xC2 && s.size() >= 2)
        return (s[1] == '\x85' || s[1] == '\xA0') ? 2 : 0;
    // Lead bytes E1 to E3 cover U+1000..U+3FFF, where all the three-byte white space lies, so the
    // cast to char16_t loses nothing. E3 80 80 gives 0x3000.
    if (c0 >= 0xE1 && c0 <= 0xE3 && s.size() >= 3) {
        const char32_t cp = ((c0 & 0x0F) << 12) | ((static_cast<unsigned char>(s[1]) & 0x3F) << 6)
                            | (static_cast<unsigned char>(s[2]) & 0x3F);
        return is_unicode_space(static_cast<char16_t>(cp)) ? 3 : 0;
    }
    return 0;
}

// Byte length of the white-space character that ends s, or 0. In valid UTF-8 the lead byte of
// the last character is the last byte below 0x80 or at 0xC0 and above.
std::size_t space_at_back(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto last = static_cast<unsigned char>(s.back());
    if (last < 0x80)
        return is_unicode_space(last) ? 1 : 0;
    // Four-byte characters are not white space, so looking back three bytes is enough. For "a" and
    // E3 80 80, len 2 meets a continuation byte and len 3 finds the lead.
    for (std::size_t len = 2; len <= 3 && len <= s.size(); ++len) {
        const auto lead = static_cast<unsigned char>(s[s.size() - len]);
        if ((lead & 0xC0) == 0xC0)
            return space_at_front(s.substr(s.size() - len)) == len ? len : 0;
    }
    return 0;
}

} // namespace

std::string_view py_strip_utf8(std::string_view s)
{
    while (std::size_t n = space_at_front(s))
        s.remove_prefix(n);
    while (std::size_t n = space_at_back(s))
        s.remove_suffix(n);
    // The view still points into the caller's bytes, which must outlive it.
    return s;
}

QStringList split_lines(const QString &s)
{
    QStringList lines;
    const QChar *d = s.constData();
    const qsizetype n = s.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\n' || c == u'\r') {
            lines.append(s.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // After a final line break start equals n, so no empty line is added.
    if (start < n)
        lines.append(s.mid(start));
    return lines;
}

qsizetype code_point_length(const QString &s)
{
    qsizetype count = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString to_platform_line_ends(const QString &s)
{
#ifdef Q_OS_WIN
    QString out = s;
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
#else
    return s;
#endif
}

QByteArray to_platform_line_ends(QByteArray bytes)
{
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

} // namespace qm::text
