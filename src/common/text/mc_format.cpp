#include "common/text/mc_format.h"

namespace qm::text {

const std::array<McCode, 21> MC_CODES = {{
    {'0', "black", "#000000", "font"},
    {'1', "dark_blue", "#0000AA", "font"},
    {'2', "dark_green", "#00AA00", "font"},
    {'3', "dark_aqua", "#00AAAA", "font"},
    {'4', "dark_red", "#AA0000", "font"},
    {'5', "dark_purple", "#AA00AA", "font"},
    {'6', "gold", "#FFAA00", "font"},
    {'7', "gray", "#AAAAAA", "font"},
    {'8', "dark_gray", "#555555", "font"},
    {'9', "blue", "#5555FF", "font"},
    {'a', "green", "#55FF55", "font"},
    {'b', "aqua", "#55FFFF", "font"},
    {'c', "red", "#FF5555", "font"},
    {'d', "light_purple", "#FF55FF", "font"},
    {'e', "yellow", "#FFFF55", "font"},
    {'f', "white", "#FFFFFF", "font"},
    {'l', "Bold", nullptr, "b"},
    {'m', "", nullptr, "s"},
    {'n', "Underline", nullptr, "u"},
    {'o', "Italic", nullptr, "em"},
    {'r', "Reset", "#000000", "font"},
}};

const McCode *mc_code(char16_t letter)
{
    if (letter >= u'A' && letter <= u'Z')
        letter = char16_t(letter + 32);
    for (const McCode &c : MC_CODES) {
        if (char16_t(c.letter) == letter)
            return &c;
    }
    return nullptr;
}

std::vector<McRun> mc_runs(const QString &text)
{
    std::vector<McRun> runs;
    McRun style;
    const qsizetype n = text.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < n; ++i) {
        if ((s[i] == MC_PREFIXES[0] || s[i] == MC_PREFIXES[1]) && i + 1 < n) {
            if (const McCode *code = mc_code(s[i + 1])) {
                if (code->hex) {
                    style = McRun{};
                    style.colour = code->hex;
                } else if (code->letter == 'l') {
                    style.bold = true;
                } else if (code->letter == 'm') {
                    style.struck = true;
                } else if (code->letter == 'n') {
                    style.underlined = true;
                } else {
                    style.italic = true;
                }
            }
        }
        if (!runs.empty() && runs.back().same_style(style)) {
            ++runs.back().length;
        } else {
            McRun run = style;
            run.start = i;
            run.length = 1;
            runs.push_back(run);
        }
    }
    return runs;
}

namespace {

void append_escaped(QString &out, QStringView part)
{
    for (QChar c : part) {
        switch (c.unicode()) {
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        // Written as references so that no parser takes them for white space to fold.
        case 0x00A0: out += QLatin1String("&#160;"); break;
        case 0x2028: out += QLatin1String("&#8232;"); break;
        default: out += c;
        }
    }
}

} // namespace

QString mc_html(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2 + 64);
    out += QLatin1String("<span style=\"white-space: pre-wrap;\">");
    for (const McRun &r : mc_runs(text)) {
        QString open, close;
        if (r.colour) {
            open += QLatin1String("<font color=\"") + QLatin1String(r.colour) + QLatin1String("\">");
            close.prepend(QLatin1String("</font>"));
        }
        const auto add = [&](bool on, const char *tag) {
            if (!on)
                return;
            open += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
            close.prepend(QLatin1String("</") + QLatin1String(tag) + QLatin1Char('>'));
        };
        add(r.bold, "b");
        add(r.struck, "s");
        add(r.underlined, "u");
        add(r.italic, "em");
        out += open;
        append_escaped(out, QStringView(text).mid(r.start, r.length));
        out += close;
    }
    out += QLatin1String("</span>");
    return out;
}

} // namespace qm::text
