// How the colour codes are drawn on each theme: every run, whatever its code, stands out from
// what is behind it by at least the minimum contrast, in every shade the edit takes.
#include "common/text/mc_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using qm::text::contrast_ratio;
using qm::text::mc_paint;
using qm::text::mc_runs;

namespace {

struct ThemeCase
{
    const char *name;
    QRgb text;
    QRgb base;
    // The edit's background as drawn: the base, resting, hovered and focused shades of the
    // kit's sheets over the window colour.
    std::vector<QRgb> shades;
    // The codes whose runs get a backdrop on this theme.
    const char *backdropped;
};

const std::vector<ThemeCase> &themes()
{
    static const std::vector<ThemeCase> all = {
        {"light", 0xFF000000, 0xFFFFFFFF, {0xFFFFFFFF, 0xFFFBFBFB, 0xFFF6F6F6}, "2367abcdef"},
        {"dark", 0xFFFFFFFF, 0xFF2B2B2B, {0xFF2B2B2B, 0xFF2E2E2E, 0xFF333333, 0xFF1F1F1F}, "014589"},
    };
    return all;
}

std::string hex(QRgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
    return buf;
}

} // namespace

TEST(McContrast, RatioOfKnownPairs)
{
    EXPECT_NEAR(contrast_ratio(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(0xFFFFFFFF, 0xFF000000), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(0xFF777777, 0xFF777777), 1.0, 1e-9);
    EXPECT_NEAR(contrast_ratio(0xFF777777, 0xFFFFFFFF), 4.48, 0.01);
    // Green weighs most, blue least.
    EXPECT_GT(contrast_ratio(0xFF00FF00, 0xFF000000), contrast_ratio(0xFFFF0000, 0xFF000000));
    EXPECT_GT(contrast_ratio(0xFFFF0000, 0xFF000000), contrast_ratio(0xFF0000FF, 0xFF000000));
    // The alpha byte plays no part.
    EXPECT_DOUBLE_EQ(contrast_ratio(0x00FFFFFF, 0xFF000000), 21.0);
    EXPECT_EQ(qm::text::mc_rgb("#FFaa05"), 0xFFFFAA05u);
}

// Every code, on its own and under the formats, in both themes: which ones are backdropped,
// and that each run meets the minimum against its backdrop or against every shade of the edit.
TEST(McContrast, EveryCodeIsReadableOnEveryTheme)
{
    for (const ThemeCase &theme : themes()) {
        std::string backdropped;
        for (const qm::text::McCode &code : qm::text::MC_CODES) {
            for (const char *tail : {"Text", "&lText", "&o&mText"}) {
                const QString text = QStringLiteral("§") + QChar(code.letter) + QString::fromLatin1(tail);
                const auto runs = mc_runs(text);
                for (const qm::text::McRun &run : runs) {
                    const qm::text::McPaint paint = mc_paint(run, theme.text, theme.base);
                    const std::vector<QRgb> behind = paint.has_backdrop ? std::vector<QRgb>{paint.backdrop} : theme.shades;
                    for (QRgb b : behind)
                        EXPECT_GE(contrast_ratio(paint.foreground, b), qm::text::MC_MIN_CONTRAST)
                            << theme.name << " " << text.toStdString() << " " << hex(paint.foreground) << " on " << hex(b);
                }
                if (std::string(tail) == "Text" && mc_paint(runs.front(), theme.text, theme.base).has_backdrop)
                    backdropped += code.letter;
            }
            // A colour is drawn as itself; reset and the formats take the theme's text colour.
            const QString text = QStringLiteral("&") + QChar(code.letter) + QStringLiteral("x");
            const QRgb expected = code.hex ? qm::text::mc_rgb(code.hex) : theme.text;
            EXPECT_EQ(mc_paint(mc_runs(text).front(), theme.text, theme.base).foreground, expected)
                << theme.name << " " << code.letter;
        }
        EXPECT_EQ(backdropped, theme.backdropped) << theme.name;
    }
}

// Text after a reset is the theme's own text, drawn without a backdrop, in the same run as
// uncoded text before the colour.
TEST(McContrast, AfterAResetTheThemeTextColourHolds)
{
    for (const ThemeCase &theme : themes()) {
        const auto runs = mc_runs(QStringLiteral("plain §0black§r back §eyellow&R again"));
        ASSERT_EQ(runs.size(), 5u);
        for (std::size_t i : {std::size_t(0), std::size_t(2), std::size_t(4)}) {
            const qm::text::McPaint p = mc_paint(runs[i], theme.text, theme.base);
            EXPECT_EQ(p.foreground, theme.text) << theme.name << " run " << i;
            EXPECT_FALSE(p.has_backdrop) << theme.name << " run " << i;
        }
    }
}

// Themes other than the kit's two: the rule holds for any background and any text colour.
TEST(McContrast, AnyBackgroundGetsReadableRuns)
{
    for (QRgb bg : {0xFF808080u, 0xFF3355AAu, 0xFFFFFF55u, 0xFF000000u, 0xFFAA0000u, 0xFF55FFFFu}) {
        for (const qm::text::McCode &code : qm::text::MC_CODES) {
            const QString text = QStringLiteral("&") + QChar(code.letter) + QStringLiteral("x");
            const qm::text::McPaint p = mc_paint(mc_runs(text).front(), 0xFF7F7F7F, bg);
            EXPECT_GE(contrast_ratio(p.foreground, p.has_backdrop ? p.backdrop : bg), qm::text::MC_MIN_CONTRAST)
                << hex(bg) << " " << code.letter;
        }
    }
}
