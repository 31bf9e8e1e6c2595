// Placeholder filling against the plain one-key-after-another replacement it stands for.
#include "common/error.h"
#include "common/sources/quest_backfill.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

using qm::sources::escape_quoted;
using qm::sources::fill_placeholders;
using qm::sources::Translations;

namespace {

// Each key in map order replaced everywhere in the text, translations put in included.
QString replace_one_by_one(QString text, const Translations &translations)
{
    for (const auto &[key, value] : translations)
        text.replace(QLatin1Char('{') + escape_quoted(key) + QLatin1Char('}'), escape_quoted(value));
    return text;
}

TEST(BackFill, MatchesReplacingOneKeyAfterAnother)
{
    const QStringList pieces = {"{k0}", "{k1}", "{k2}", "{k3}", "{k4}", "{", "}", "{{k2}", "{k1}}", "x", "\"", "{k9}", "{}",
                                "{k{1}", "{k2}}"};
    std::mt19937 rng(7);
    auto random_text = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += pieces[int(rng() % unsigned(pieces.size()))];
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        Translations t;
        // every third round with keys that hold braces, which are filled one key after another
        QStringList keys = round % 3 == 2 ? QStringList{"k0", "k{1", "k2}", "k3", "k4"}
                                          : QStringList{"k0", "k1", "k2", "k3", "k4"};
        std::shuffle(keys.begin(), keys.end(), rng);
        // every other round a key may come more than once
        const bool repeats = round % 2 == 1;
        const int used = 1 + int(rng() % (repeats ? 7 : 5));
        for (int i = 0; i < used; ++i)
            t.emplace_back(repeats ? keys[int(rng() % 5)] : keys[i], random_text(int(rng() % 3)));
        const QString text = random_text(1 + int(rng() % 10));
        ASSERT_EQ(fill_placeholders(text, t), replace_one_by_one(text, t)) << text.toStdString();
    }
}

TEST(BackFill, KeysWithBracesFallBackToPlainReplacement)
{
    const Translations t = {{"a{b", "1"}, {"b", "2"}, {"c}", "3"}};
    for (const QString &text : {QStringLiteral("{a{b}{b}"), QStringLiteral("{c}}{a{b}}"), QStringLiteral("x{b}y")})
        EXPECT_EQ(fill_placeholders(text, t), replace_one_by_one(text, t)) << text.toStdString();

    // each key costs a pass over the whole text: thousands of keys over a large quest are refused
    Translations many = t;
    for (int i = 0; i < 5000; ++i)
        many.emplace_back(QStringLiteral("k%1").arg(i), QStringLiteral("v"));
    EXPECT_THROW(fill_placeholders(QString(1 << 20, QLatin1Char('x')) + "{k4999}", many), qm::Error);
    EXPECT_EQ(fill_placeholders(QString(1 << 10, QLatin1Char('x')) + "{k4999}", many).right(2), "xv");
}

TEST(BackFill, TranslationsThatKeepNamingLaterKeysAreStopped)
{
    Translations t;
    for (int i = 0; i < 40; ++i)
        t.emplace_back(QStringLiteral("k%1").arg(i), QStringLiteral("{k%1}{k%1}").arg(i + 1));
    EXPECT_THROW(fill_placeholders("{k0}", t, 1 << 20), qm::Error);
    // the same chain kept short is filled
    t.resize(8);
    EXPECT_EQ(fill_placeholders("{k0}", t, 1 << 20).size(), 256 * 4);

    // many translations that each take in a copy of one large translation
    Translations wide;
    for (int i = 0; i < 200; ++i)
        wide.emplace_back(QStringLiteral("w%1").arg(i), QStringLiteral("{big}{big}"));
    wide.emplace_back(QStringLiteral("big"), QString(4000, QLatin1Char('x')));
    EXPECT_THROW(fill_placeholders("{w0}", wide, 1 << 20), qm::Error);
    wide.resize(21);
    wide.emplace_back(QStringLiteral("big"), QString(4000, QLatin1Char('x')));
    EXPECT_EQ(fill_placeholders("{w0}", wide, 1 << 20).size(), 8000);
}

// Inputs that grow without bound, or that would take minutes: each is filled exactly as the
// plain replacement fills it, or refused, and neither takes long or much memory (each refusal
// comes before the large text is built).
TEST(BackFill, HostileInputsFinishOrAreRefused)
{
    // count placeholders of key, then value: key -> the next level, `levels` deep; the last
    // level is a run of `tail` characters.
    const auto chain = [](const QStringList &keys, int count, int tail) {
        Translations t;
        for (int i = 0; i < keys.size(); ++i) {
            const QString value = i + 1 < keys.size()
                                      ? (QLatin1Char('{') + keys[i + 1] + QLatin1Char('}')).repeated(count)
                                      : QString(tail, QLatin1Char('x'));
            t.emplace_back(keys[i], value);
        }
        return std::make_pair((QLatin1Char('{') + keys[0] + QLatin1Char('}')).repeated(count), t);
    };
    const QStringList braced = {"a{", "b{", "c{"};
    const QStringList plain = {"a", "b", "c"};
    Translations wide;
    for (int i = 0; i < 5000; ++i)
        wide.emplace_back(QStringLiteral("k%1").arg(i), QStringLiteral("v"));
    wide.emplace_back(QStringLiteral("odd{"), QStringLiteral("v"));
    const struct
    {
        const char *what;
        std::pair<QString, Translations> input;
        bool refused;
    } cases[] = {
        // three keys with braces, each placeholder standing for many of the next: many
        // replacements in a text that keeps growing
        {"braced keys multiply, small", chain(braced, 16, 100), false},
        {"braced keys multiply to 262M characters", chain(braced, 64, 1000), true},
        {"braced keys, millions of short replacements", chain(braced, 256, 5), true},
        {"plain keys multiply, small", chain(plain, 16, 100), false},
        {"plain keys multiply to 262M characters", chain(plain, 64, 1000), true},
        // one large translation named all over the text
        {"one translation 50,000 times", {QStringLiteral("{big}").repeated(50000), {{"big", QString(10000, 'x')}}},
         true},
        {"one translation 100 times", {QStringLiteral("{big}").repeated(100), {{"big", QString(1000, 'x')}}}, false},
        // a key with a brace among thousands: a pass over the text for each key
        {"thousands of keys over a large text", {QString(1 << 20, 'x') + "{odd{}", wide}, true},
        {"thousands of keys over a small text", {QString(1 << 12, 'x') + "{odd{}{k7}", wide}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto &[text, translations] = c.input;
        if (c.refused) {
            EXPECT_THROW(fill_placeholders(text, translations), qm::Error);
        } else {
            EXPECT_EQ(fill_placeholders(text, translations), replace_one_by_one(text, translations));
        }
    }
}

} // namespace
