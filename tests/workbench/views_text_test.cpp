// The text rules of the review view: which style each character of a text with formatting
// codes takes, and which entry a typed jump number names.
#include "common/text/entry_number.h"
#include "common/text/mc_format.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using qm::text::entry_position;
using qm::text::mc_runs;

namespace {

// The style of every UTF-16 unit, written "colour+formats" ("-" for the default colour,
// formats as their code letters l m n o) and folded into "style×count" segments.
std::string styles(const QString &text)
{
    std::string out;
    qsizetype covered = 0;
    for (const auto &r : mc_runs(text)) {
        EXPECT_EQ(r.start, covered) << "runs leave a gap";
        covered += r.length;
        std::string s = r.colour ? r.colour : "-";
        if (r.bold) s += 'l';
        if (r.struck) s += 'm';
        if (r.underlined) s += 'n';
        if (r.italic) s += 'o';
        if (!out.empty())
            out += ' ';
        out += s + "x" + std::to_string(r.length);
    }
    EXPECT_EQ(covered, text.size()) << "runs do not cover the text";
    return out;
}

struct StyleCase
{
    const char16_t *text;
    const char *expected;
};

class McStyles : public ::testing::TestWithParam<StyleCase>
{
};

} // namespace

TEST_P(McStyles, EachCharacterTakesTheStylesOfTheCodesBeforeIt)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(styles(text), GetParam().expected) << text.toStdString();
}

// The edit styles a text one line at a time, carrying the style from line to line as a key:
// every character gets the style it has in the whole text.
TEST_P(McStyles, LineByLineWithTheStyleCarriedAsAKey)
{
    const QString text = QString::fromUtf16(GetParam().text);
    std::vector<int> whole(std::size_t(text.size()), -1);
    for (const auto &r : mc_runs(text))
        for (qsizetype i = r.start; i < r.start + r.length; ++i)
            whole[std::size_t(i)] = qm::text::mc_style_key(r);
    int key = -1; // no line before the first
    qsizetype at = 0;
    for (const QString &line : text.split(u'\n')) {
        qm::text::McRun style = qm::text::mc_style_of_key(key);
        qsizetype covered = 0;
        for (const auto &r : qm::text::mc_runs(QStringView(line), style)) {
            EXPECT_EQ(r.start, covered);
            covered += r.length;
            for (qsizetype i = r.start; i < r.start + r.length; ++i)
                EXPECT_EQ(qm::text::mc_style_key(r), whole[std::size_t(at + i)]) << text.toStdString() << " at " << at + i;
        }
        EXPECT_EQ(covered, line.size());
        at += line.size();
        if (at < text.size()) { // the line break has the style the line ended in
            EXPECT_EQ(qm::text::mc_style_key(style), whole[std::size_t(at)]) << text.toStdString() << " at " << at;
        }
        ++at;
        key = qm::text::mc_style_key(style);
        EXPECT_EQ(qm::text::mc_style_key(qm::text::mc_style_of_key(key)), key);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, McStyles, ::testing::Values(
    StyleCase{u"", ""},
    StyleCase{u"plain text", "-x10"},
    // A code's style begins at its own prefix.
    StyleCase{u"§cRed", "#FF5555x5"},
    StyleCase{u"Plain&lBold", "-x5 -lx6"},
    StyleCase{u"&cA&lB", "#FF5555x3 #FF5555lx3"},
    // A colour ends the formats before it; formats only add up, a repeated one stays.
    StyleCase{u"&lA&cB", "-lx3 #FF5555x3"},
    StyleCase{u"&cA&n&oB&rC", "#FF5555x3 #FF5555nx2 #FF5555nox3 -x3"},
    StyleCase{u"&lA&lB", "-lx6"},
    StyleCase{u"&mS&nU", "-mx3 -mnx3"},
    // Upper-case code letters act as lower case; reset goes back to the default colour (the
    // theme's text colour) and joins the run of uncoded text before it.
    StyleCase{u"&CA§LA", "#FF5555x3 #FF5555lx3"},
    StyleCase{u"§r&R", "-x4"},
    StyleCase{u"a&lb&rc", "-x1 -lx3 -x3"},
    StyleCase{u"x&cy&rz", "-x1 #FF5555x3 -x3"},
    StyleCase{u"&4&o", "#AA0000x2 #AA0000ox2"},
    StyleCase{u"&f§9&0", "#FFFFFFx2 #5555FFx2 #000000x2"},
    // Not codes: a prefix at the end, before a blank, k, K, x, g or another prefix.
    StyleCase{u"a&", "-x2"},
    StyleCase{u"& a&ka&Ka&xa&g", "-x14"},
    StyleCase{u"&&cA", "-x1 #FF5555x3"},
    StyleCase{u"§&l!", "-x1 -lx3"},
    // Styles run across line breaks; a prefix ending a line does not pair with the next.
    StyleCase{u"&cA\nB", "#FF5555x5"},
    StyleCase{u"A&\ncB", "-x5"},
    StyleCase{u"&6&lA\n\n&nB\n&rC&9&o\nD", "#FFAA00x2 #FFAA00lx5 #FFAA00lnx4 -x3 #5555FFx2 #5555FFox4"},
    // A character outside the BMP is two units and ordinary text.
    StyleCase{u"\U0001F600&cA", "-x2 #FF5555x3"},
    StyleCase{u"&\U0001F600", "-x3"}));

TEST(McCodes, TheTableHasItsTwentyOneEntries)
{
    int colours = 0;
    for (const auto &c : qm::text::MC_CODES)
        colours += c.hex ? 1 : 0;
    EXPECT_EQ(colours, 16);
    EXPECT_EQ(qm::text::mc_code(u'R')->hex, nullptr);
    EXPECT_STREQ(qm::text::mc_code(u'6')->hex, "#FFAA00");
    EXPECT_STREQ(qm::text::mc_code(u'O')->tag, "em");
    EXPECT_STREQ(qm::text::mc_code(u'm')->tag, "s");
    EXPECT_EQ(qm::text::mc_code(u'k'), nullptr);
    EXPECT_EQ(qm::text::mc_code(u'\u212A'), nullptr); // Kelvin sign: lower-cases to k, still no code
}

namespace {

struct JumpCase
{
    const char16_t *text;
    qsizetype count;
    std::optional<qsizetype> position;
};

class EntryNumber : public ::testing::TestWithParam<JumpCase>
{
};

} // namespace

TEST_P(EntryNumber, ReadsDecimalDigitsOfAnyScriptWrappedRound)
{
    const JumpCase &c = GetParam();
    EXPECT_EQ(entry_position(QString::fromUtf16(c.text), c.count), c.position) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, EntryNumber, ::testing::Values(
    JumpCase{u"1", 10, 0},
    JumpCase{u"10", 10, 9},
    JumpCase{u"12", 10, 1},
    JumpCase{u"007", 10, 6},
    JumpCase{u"１２", 10, 1},            // full-width, as a Chinese input method types them
    JumpCase{u"١٢", 10, 1},              // Arabic-Indic
    JumpCase{u"\U0001D7D9\U0001D7DA", 10, 1}, // mathematical digits 1 and 2 (outside the BMP)
    // 30 digits: 10^29 + 5 = 5 + 5 = 3 (mod 7), so entry 3.
    JumpCase{u"100000000000000000000000000005", 7, 2},
    JumpCase{u"999999999999999999999999999999", 1000, 998},
    JumpCase{u"4", 3, 0},
    JumpCase{u"8", 3, 1},
    JumpCase{u"0", 10, std::nullopt},
    JumpCase{u"000", 10, std::nullopt},
    JumpCase{u"", 10, std::nullopt},
    JumpCase{u"-3", 10, std::nullopt},
    JumpCase{u"+3", 10, std::nullopt},
    JumpCase{u" 3", 10, std::nullopt},
    JumpCase{u"3 ", 10, std::nullopt},
    JumpCase{u"3.0", 10, std::nullopt},
    JumpCase{u"²", 10, std::nullopt},   // a digit, but not a decimal one
    JumpCase{u"三", 10, std::nullopt},
    JumpCase{u"Ⅻ", 10, std::nullopt},
    JumpCase{u"abc", 10, std::nullopt},
    JumpCase{u"1", 0, std::nullopt}));  // an empty list is never indexed
