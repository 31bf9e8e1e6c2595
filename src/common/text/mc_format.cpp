/*
 * Scans a text once, carrying a current style that formatting codes change, and groups
 * neighbouring characters of equal style into runs. The HTML writer turns those runs into nested
 * markup, while the paint function picks colours for a single run by contrast. Styles can be
 * packed into an integer and restored, so that a scan can go on in the next line. Colours are
 * passed around as pointers into the one code table, and comparing styles relies on that.
 */
#include "common/text/mc_format.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace qm::text {

// The order is part of the style keys: mc_style_key stores a colour as its index here plus one, so
// moving an entry changes what existing keys mean.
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
    {'r', "Reset", nullptr, "font"},
}};

const McCode *mc_code(char16_t letter)
{
    // Only ASCII capitals are folded; a letter without an entry, such as "Z", still ends in
    // nullptr below.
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
    McRun style;
    return mc_runs(QStringView(text), style);
}

std::vector<McRun> mc_runs(QStringView text, McRun &style)
{
    std::vector<McRun> runs;
    McRun current = style;
    current.start = 0;
    current.length = 0;
    const qsizetype n = text.size();
    const char16_t *s = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        // A prefix as the last character has no letter after it and is treated as ordinary text.
        if ((s[i] == MC_PREFIXES[0] || s[i] == MC_PREFIXES[1]) && i + 1 < n) {
            // The letter is not skipped: the next round gives it the style just set, as it is no
            // prefix itself. "x&cy" becomes a default run of length 1 and a red run of length 3
            // starting at the "&". In "&&a" the first "&" stays plain, because "&" is not a code
            // letter.
            if (const McCode *code = mc_code(s[i + 1])) {
                if (code->letter == 'r') {
                    current = McRun{};
                } else if (code->hex) {
                    // Starting from a fresh run drops the formats, so "&l&c" ends red but not
                    // bold, while "&c&l" ends red and bold.
                    current = McRun{};
                    current.colour = code->hex;
                } else if (code->letter == 'l') {
                    current.bold = true;
                } else if (code->letter == 'm') {
                    current.struck = true;
                } else if (code->letter == 'n') {
                    current.underlined = true;
                } else {
                    current.italic = true;
                }
            }
        }
        // Styles are compared, not codes, so a code that changes nothing, such as "&r" in plain
        // text, only lengthens the current run.
        if (!runs.empty() && runs.back().same_style(current)) {
            ++runs.back().length;
        } else {
            McRun run = current;
            run.start = i;
            run.length = 1;
            runs.push_back(run);
        }
    }
    // Handed back even when the piece was empty, in which case the style passes through unchanged.
    style = current;
    style.start = 0;
    style.length = 0;
    return runs;
}

// The low five bits hold the colour number and bits 5 to 8 the formats. Bold red is entry 12, so
// 13, plus 32 for bold: 45. mc_style_of_key(45) takes 13 from the low bits, reads entry 12 and
// finds the bold bit set.
int mc_style_key(const McRun &style)
{
    int colour = 0; // the default colour
    for (std::size_t i = 0; i < MC_CODES.size(); ++i) {
        // This compares pointers, so the colour must come from MC_CODES. The null test is needed
        // because format entries have a null hex too, and the default colour would otherwise match
        // bold.
        if (style.colour && MC_CODES[i].hex == style.colour) {
            colour = int(i) + 1;
            break;
        }
    }
    return colour | (style.bold ? 1 << 5 : 0) | (style.struck ? 1 << 6 : 0) | (style.underlined ? 1 << 7 : 0)
         | (style.italic ? 1 << 8 : 0);
}

McRun mc_style_of_key(int key)
{
    McRun style;
    // Without this, -1 would have every format bit set and come back as bold, struck, underlined
    // and italic.
    if (key < 0)
        return style;
    const int colour = key & 0x1F;
    // Numbers 17 to 21 point at entries without a hex value and so give the default colour.
    if (colour > 0 && colour <= int(MC_CODES.size()))
        style.colour = MC_CODES[std::size_t(colour - 1)].hex;
    style.bold = key & (1 << 5);
    style.struck = key & (1 << 6);
    style.underlined = key & (1 << 7);
    style.italic = key & (1 << 8);
    return style;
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
            // The colour goes in unescaped, which holds as long as it is a hex text from the
            // table.
            open += QLatin1String("<font color=\"") + QLatin1String(r.colour) + QLatin1String("\">");
            close.prepend(QLatin1String("</font>"));
        }
        const auto add = [&](bool on, const char *tag) {
            if (!on)
                return;
            open += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
            // Closing tags are prepended, so they come in the reverse order of the opening ones
            // and the elements nest properly.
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

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // The sRGB curve: a straight line for very dark values and a power above them.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relative_luminance(QRgb colour)
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast_ratio(QRgb a, QRgb b)
{
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb mc_rgb(const char *hex)
{
    return QColor(QLatin1String(hex)).rgb();
}

McPaint mc_paint(const McRun &run, QRgb theme_text, QRgb theme_background)
{
    McPaint paint;
    // The theme colour may come with any alpha, so it is forced opaque like the table colours.
    paint.foreground = run.colour ? mc_rgb(run.colour) : (theme_text | 0xFF000000u);
    // On this return backdrop stays 0, so paints without a backdrop compare equal whenever their
    // foregrounds do.
    if (contrast_ratio(paint.foreground, theme_background) >= MC_BACKDROP_BELOW)
        return paint;
    paint.has_backdrop = true;
    // Yellow "#FFFF55" on white has a contrast of about 1.07, so it needs a backdrop; it reaches
    // about 15.3 on the dark one and 1.04 on the light one, so dark is taken.
    paint.backdrop = contrast_ratio(paint.foreground, MC_LIGHT_BACKDROP) >= contrast_ratio(paint.foreground, MC_DARK_BACKDROP)
                         ? MC_LIGHT_BACKDROP
                         : MC_DARK_BACKDROP;
    return paint;
}

} // namespace qm::text
