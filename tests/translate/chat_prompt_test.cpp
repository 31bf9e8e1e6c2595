// The chat prompt: the renderings' list text and the byte layout of the JSON object.
#include "common/glossary/terms.h"
#include "common/json/json.h"
#include "common/translate/chat_prompt.h"
#include "common/translate/translator.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using qm::glossary::Hit;
using qm::translate::build_prompt;
using qm::translate::python_list_repr;

namespace {

// The first and last members are the same for every hit, so the prompts expected below depend on
// the keys, the renderings and the order of the hits alone.
Hit hit(const QString &key, const QStringList &renderings) { return Hit{0, key, renderings, -1}; }

// A raw string: each \n is a backslash and an n, as it stands in the encoded JSON, and the outer
// quotes belong to the value. It can therefore be pasted into the expected prompts without further
// escaping.
const QString kTasksJson = QStringLiteral(
    R"("Translate the text below about minecraft into Chinese\nYou can choose whether to refer to the following terms based on the context yourself:\nDo not return any other content besides the translated text\n")");

} // namespace

TEST(ChatPrompt, ListTextQuotesAndEscapesLikeRepr)
{
    struct Case
    {
        QStringList items;
        QString expected;
    };
    const QString bs = QStringLiteral("\\");
    const Case cases[] = {
        {{}, "[]"},
        {{QStringLiteral("云杉木篱栅"), QStringLiteral("云杉木尖桩篱栅")}, QStringLiteral("['云杉木篱栅', '云杉木尖桩篱栅']")},
        {{""}, "['']"},
        {{"it's"}, "[\"it's\"]"},
        {{"it's \"x\""}, "['it" + bs + "'s \"x\"']"},
        {{"say \"hi\""}, "['say \"hi\"']"},
        {{"a" + bs + "b"}, "['a" + bs + bs + "b']"},
        {{"a\tb\nc\rd"}, "['a" + bs + "tb" + bs + "nc" + bs + "rd']"},
        {{QStringLiteral("a\u00a0b")}, "['a" + bs + "xa0b']"},
        {{QString(QChar(0x01))}, "['" + bs + "x01']"},
        {{QString(QChar(0x7f))}, "['" + bs + "x7f']"},
        {{QString(QChar(0xe000))}, "['" + bs + "ue000']"},
        {{QString(QChar(0x200b))}, "['" + bs + "u200b']"},
        {{QString(QChar(0x2028))}, "['" + bs + "u2028']"},
        {{QString(QChar(0x3000))}, "['" + bs + "u3000']"},
        {{QString::fromUcs4(U"\U0010FFFF")}, "['" + bs + "U0010ffff']"},
        {{QString::fromUcs4(U"\U0001F600 |")}, QString::fromUcs4(U"['\U0001F600 |']")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(python_list_repr(c.items), c.expected);
    }
}

TEST(ChatPrompt, LayoutIsByteExact)
{
    const QString prompt =
        build_prompt("Spruce Picket Fence", {hit("spruce picket fence", {"云杉木篱栅", "云杉木尖桩篱栅"}),
                                             hit("picket fence", {"尖桩篱栅"}), hit("spruce", {"云杉"}),
                                             hit("fence", {"栅栏", "碧蓝栅栏"})});
    // Comparing text and not parsed JSON fixes what a parser would ignore: the order of the
    // members, the indent of two blanks, the unescaped Chinese and the missing line break at the
    // end. Terms take one line per hit, in the order given, and the breaks between them appear as
    // \n inside the string.
    const QString expected = "{\n  \"tasks\": " + kTasksJson +
                             ",\n  \"terms\": \"spruce picket fence:['云杉木篱栅', '云杉木尖桩篱栅']\\npicket "
                             "fence:['尖桩篱栅']\\nspruce:['云杉']\\nfence:['栅栏', '碧蓝栅栏']\",\n  \"text\": "
                             "\"Spruce Picket Fence\"\n}";
    EXPECT_EQ(prompt, expected);
}

TEST(ChatPrompt, EmptyTermsStayAndTextIsEscapedOnlyWhereJsonNeeds)
{
    const QString text = QStringLiteral("&a \"引用\" #minecraft:stone \\ \t\x01 ✓");
    const QString prompt = build_prompt(text, {hit("it's", {"x"})});
    // A rendering without quotes stands in single quotes: nothing to escape in the terms line.
    const QString fixed = "{\n  \"tasks\": " + kTasksJson +
                          ",\n  \"terms\": \"it's:['x']\",\n  \"text\": "
                          "\"&a \\\"引用\\\" #minecraft:stone \\\\ \\t\\u0001 ✓\"\n}";
    EXPECT_EQ(prompt, fixed);

    // Without hits the terms member stays, with an empty string, so the object has the same three
    // members for every text.
    const QString none = build_prompt("Hello", {});
    EXPECT_EQ(none, "{\n  \"tasks\": " + kTasksJson + ",\n  \"terms\": \"\",\n  \"text\": \"Hello\"\n}");
}

TEST(ChatPrompt, RenderingWithSingleQuoteGetsEscapedDoubleQuotesInJson)
{
    // Two layers of quoting meet here. The second rendering contains a single quote, so the list
    // text puts it in double quotes, and JSON then escapes those. The apostrophe in the key has no
    // influence, because the key stands outside the list.
    const QString prompt = build_prompt("x", {hit("jack o'lantern", {"南瓜灯", "杰克'灯"})});
    EXPECT_TRUE(prompt.contains(QStringLiteral(R"("terms": "jack o'lantern:['南瓜灯', \"杰克'灯\"]")")))
        << prompt.toStdString();
}

TEST(ChatPrompt, BuiltInGlossaryGivesLowerCasedTermsLongestFirst)
{
    if (qm::glossary::TERMS().size() == 0)
        GTEST_SKIP() << "built-in glossary not present in this build";
    // The count is checked with EXPECT because the ASSERT macros return without a value and cannot
    // be used in a lambda that returns a string.
    const auto terms_of = [](const QString &prompt) {
        const auto object = qm::json::parse(prompt.toStdString()).as_object();
        EXPECT_EQ(object.size(), 3u);
        return qm::json::to_qstring(object.at("terms").as_string());
    };
    const QString prompt = qm::translate::Translator::generate_prompt("Spruce Picket Fence");
    const QStringList lines = terms_of(prompt).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_LE(lines.size(), 5);
    // Longest first means that the entry for the whole phrase leads and a single word closes the
    // list.
    EXPECT_TRUE(lines.front().startsWith("spruce picket fence:[")) << prompt.toStdString();
    EXPECT_TRUE(lines.back().startsWith("fence:[") || lines.back().startsWith("spruce:[")) << prompt.toStdString();

    // The text keeps its capitals while the keys are lower-cased, so the lookup must ignore case
    // without changing what is sent for translation.
    const QString upper = qm::translate::Translator::generate_prompt("SPRUCE FENCE");
    EXPECT_TRUE(upper.endsWith("\"text\": \"SPRUCE FENCE\"\n}")) << upper.toStdString();
    const QString upper_terms = terms_of(upper);
    // The spruce entry is anchored to the start of a line, because a longer key ending in that
    // word would otherwise satisfy the check. The fence part is looser and also accepts a key such
    // as "spruce fence".
    EXPECT_TRUE(upper_terms.contains(QRegularExpression("(^|\\n)spruce:\\[")) && upper_terms.contains("fence:["))
        << upper.toStdString();
    for (const QString &line : upper_terms.split('\n')) {
        // Cut at ":[" and not at the first colon, so that a colon within a key would not shorten
        // it.
        const QString key = line.left(line.indexOf(":["));
        EXPECT_EQ(key, key.toLower()) << line.toStdString();
    }

    EXPECT_EQ(terms_of(qm::translate::Translator::generate_prompt("zzzq xqxq")), "");
}
