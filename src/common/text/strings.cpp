#include "common/text/strings.h"

namespace qm::text {

bool is_unicode_space(char16_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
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
    if (b == 0 && e == s.size())
        return s;
    return s.mid(b, e - b);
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

} // namespace qm::text
