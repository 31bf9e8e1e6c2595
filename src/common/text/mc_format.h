// Minecraft formatting codes in language texts: a prefix ("&" or "§") and a code letter
// colour the text that follows or make it bold, italic, underlined or struck through. The
// codes stay in the text; these rules only say how each character looks.
#pragma once

#include <QRgb>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace qm::text {

struct McCode
{
    char letter;      // lower case
    const char *name; // descriptive only
    const char *hex;  // "#RRGGBB" for a colour, nullptr for a format and for reset
    const char *tag;  // markup element: "font", "b", "s", "u" or "em"
};

// The 21 codes: 16 colours, bold "l", struck "m", underlined "n", italic "o", reset "r"
// (back to the default colour, which is the theme's text colour, and no format).
extern const std::array<McCode, 21> MC_CODES;
inline constexpr char16_t MC_PREFIXES[2] = {u'&', u'\u00A7'};

// The code of a letter (upper-case A-F, L-O and R act as lower case), or nullptr.
const McCode *mc_code(char16_t letter);

// One stretch of characters that look the same. colour is nullptr for the default colour.
struct McRun
{
    qsizetype start = 0; // UTF-16 offsets into the text
    qsizetype length = 0;
    const char *colour = nullptr;
    bool bold = false;
    bool struck = false;
    bool underlined = false;
    bool italic = false;

    bool same_style(const McRun &o) const
    {
        return colour == o.colour && bold == o.bold && struck == o.struck && underlined == o.underlined && italic == o.italic;
    }
};

// The text cut into runs of equal style, covering it whole: a code's style begins at its own
// prefix; a colour or reset ends every format; formats only add up; styles run across line
// breaks. An empty text gives no run.
std::vector<McRun> mc_runs(const QString &text);
// The same for a piece of a text that starts in the style `style` (its start and length are
// not used); on return `style` is the style in force at the piece's end. Cutting a text at
// its line breaks and handing each line the style the one before ended in gives the runs of
// the whole text.
std::vector<McRun> mc_runs(QStringView text, McRun &style);

// A style as a small non-negative number and back (start and length are not kept), for
// carrying the style from one line to the next.
int mc_style_key(const McRun &style);
McRun mc_style_of_key(int key);

// Qt rich-text markup for the text: each run in "font color" and "b"/"em"/"s"/"u" elements,
// every character written as text ("<", ">", "&" and '"' as references, white space and
// line breaks kept), so that the document holds exactly the text's characters.
QString mc_html(const QString &text);

// Legibility of coloured runs. The contrast ratio of two colours is (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, lighter over darker: 1 for equal colours, 21 for black and
// white. Every run is drawn with at least MC_MIN_CONTRAST against what is behind it.
inline constexpr double MC_MIN_CONTRAST = 3.0;
// A run gets a backdrop when its colour has less than this against the theme's background:
// the margin over MC_MIN_CONTRAST covers the shades an edit takes when hovered or focused,
// which differ from the theme's base background by a few levels.
inline constexpr double MC_BACKDROP_BELOW = 3.5;
// The two backdrops; whichever stands out more from the run's colour is taken. Any colour
// has more than 3.8:1 against one of them.
inline constexpr QRgb MC_LIGHT_BACKDROP = 0xFFF3F3F3;
inline constexpr QRgb MC_DARK_BACKDROP = 0xFF202020;

double relative_luminance(QRgb colour);
double contrast_ratio(QRgb a, QRgb b);
// The colour of "#RRGGBB" (opaque).
QRgb mc_rgb(const char *hex);

// How a run is drawn on a theme: its colour (the theme's text colour when the run has none)
// and, when that colour is too faint on the theme's background, a backdrop behind it.
struct McPaint
{
    QRgb foreground = 0;
    bool has_backdrop = false;
    QRgb backdrop = 0;

    friend bool operator==(const McPaint &, const McPaint &) = default;
};
McPaint mc_paint(const McRun &run, QRgb theme_text, QRgb theme_background);

} // namespace qm::text
