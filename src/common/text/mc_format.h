// Minecraft formatting codes in language texts: a prefix ("&" or "§") and a code letter
// colour the text that follows or make it bold, italic, underlined or struck through. The
// codes stay in the text; these rules only say how each character looks.
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qm::text {

struct McCode
{
    char letter;      // lower case
    const char *name; // descriptive only
    const char *hex;  // "#RRGGBB" for a colour (reset included), nullptr for a format
    const char *tag;  // markup element: "font", "b", "s", "u" or "em"
};

// The 21 codes: 16 colours, bold "l", struck "m", underlined "n", italic "o", reset "r".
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

// Qt rich-text markup for the text: each run in "font color" and "b"/"em"/"s"/"u" elements,
// every character written as text ("<", ">", "&" and '"' as references, white space and
// line breaks kept), so that the document holds exactly the text's characters.
QString mc_html(const QString &text);

} // namespace qm::text
