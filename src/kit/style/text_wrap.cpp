/*
 * Wraps text by display columns instead of characters. wrap() splits the text at its line feeds
 * and hands each line to wrapLine(), which copies it character by character and inserts a break
 * when the next one would pass the width. A flag shared by all lines records whether a break was
 * made and, with `once`, stops further wrapping.
 */
#include "kit/style/text_wrap.h"

#include <QStringList>
#include <QVector>

namespace qm::kit::TextWrap {

int charWidth(char32_t c)
{
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
                      || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
                      || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
                      || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
                      || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

int textWidth(const QString &text)
{
    // Counting UCS-4 values makes a surrogate pair one character.
    int w = 0;
    for (char32_t c : text.toUcs4())
        w += charWidth(c);
    return w;
}

namespace {

// Wraps one line; `broke` tells whether a break was made.
QString wrapLine(const QVector<uint> &line, int width, bool once, bool &broke)
{
    QString out;
    int col = 0;
    int lastSpace = -1; // index in `out` of the last space on the current line
    for (int i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const int w = charWidth(c);
        // The test for col > 0 lets a character wider than the whole width still be placed, on a
        // line of its own.
        if (col + w > width && col > 0) {
            broke = true;
            if (c == U' ') {
                // The space itself becomes the break.
                out += QLatin1Char('\n');
                col = 0;
                lastSpace = -1;
                if (once) {
                    // The break replaces the space, so the rest starts one character later, at i +
                    // 1.
                    out += QString::fromUcs4(line.constData() + i + 1, line.size() - i - 1);
                    return out;
                }
                continue;
            }
            // "hello world" at width 8 overflows at "r": the space at index 5 becomes the line
            // feed, and col restarts at 2 for the "wo" already copied. After a wide character the
            // break goes right here instead.
            if (lastSpace >= 0 && charWidth(line[i - 1]) == 1) {
                // Break a Latin word at the last space before it.
                out[lastSpace] = QLatin1Char('\n');
                col = textWidth(out.mid(lastSpace + 1));
            } else {
                out += QLatin1Char('\n');
                col = 0;
            }
            lastSpace = -1;
            if (once) {
                out += QString::fromUcs4(line.constData() + i, line.size() - i);
                return out;
            }
        }
        // The index counts UTF-16 units of `out`, since that is where the break is written.
        if (c == U' ')
            lastSpace = out.size();
        out += QString::fromUcs4(&c, 1);
        col += w;
    }
    return out;
}

} // namespace

std::pair<QString, bool> wrap(const QString &text, int width, bool once)
{
    if (width <= 0)
        return {text, false};
    QStringList lines;
    bool broke = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // After the single break the remaining lines pass through unchanged.
        if (once && broke) {
            lines << line;
            continue;
        }
        lines << wrapLine(line.toUcs4(), width, once, broke);
    }
    return {lines.join(QLatin1Char('\n')), broke};
}

} // namespace qm::kit::TextWrap
