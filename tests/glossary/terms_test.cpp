/*
 * Checks that a glossary gives back its entries unchanged, first on small tables made in memory,
 * then on the built-in one. Lists of entries go straight to make_terms or build_image, while JSON
 * text passes through parse_glossary_json, which settles repeated keys and refuses other shapes.
 * The built-in glossary is compared entry by entry with the JSON file in the source tree and then
 * against fixed counts and positions. Those numbers belong to the present data, so a change to
 * terms.json needs new ones here.
 */
#include "common/glossary/terms.h"
#include "glossary_fixture.h"

#include "common/error.h"
#include "common/glossary/glossary_json.h"

#include <QFile>

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace qm::glossary;
using qm::glossary::testing::make_terms;

namespace {

// The path is joined from adjacent literals at compile time, so QM_SOURCE_DIR must expand to a
// string literal.
QString shipped_json_path()
{
    return QStringLiteral(QM_SOURCE_DIR "/data/glossary/terms.json");
}

} // namespace

// Keys and renderings come back character for character, in their order.
TEST(Glossary, KeepsEntriesExactly)
{
    // Keys that differ only in case or in a trailing blank stand side by side, so folding or
    // trimming would make them collide. The NUL inside the last key would cut it short wherever
    // its length were not carried along.
    const std::vector<Entry> entries = {
        {"Orange", {"橙色", "橙子", "橘子"}},
        {"orange", {"橙色"}},
        {"Variant: ", {"变种："}},
        {"Variant:", {"变种"}},
        {" \tlead", {"前导"}},
        {"\\", {"反斜杠", "\\n两个字符"}},
        {"ends in a backslash\\", {"'单引号' \"双引号\""}},
        {"Visor", {""}},
        {QString::fromUtf8("\xF0\x9F\xAA\xA3 Bucket"), {QString::fromUtf8("\xF0\x9F\xAA\xA3 桶")}},
        {QStringLiteral(u"Nul\u0000Key"), {QStringLiteral(u"a\u00a0b")}},
    };
    const Terms terms = make_terms(entries);
    ASSERT_EQ(terms.size(), qsizetype(entries.size()));
    qsizetype i = 0;
    for (const Entry &e : terms) {
        EXPECT_EQ(e.key, entries[i].key) << i;
        EXPECT_EQ(e.renderings, entries[i].renderings) << i;
        // The index found by key must equal the place in iteration order, so the two can be used
        // for each other.
        EXPECT_EQ(terms.index_of(entries[i].key), i);
        EXPECT_EQ(terms.value(entries[i].key), entries[i].renderings);
        ++i;
    }
    EXPECT_EQ(i, terms.size());
    // One empty rendering is not the same as no rendering. QString's == takes null and empty as
    // equal, so QString() matches the "" given above.
    EXPECT_EQ(terms.renderings(terms.index_of("Visor")), QStringList{QString()});
    // Near misses must not be found: "Variant:  " has two blanks where the stored key has one, and
    // "lead" lacks the blank and tab in front.
    for (const QString missing : {"ORANGE", "Variant:  ", "", "Variant", "lead"}) {
        EXPECT_EQ(terms.index_of(missing), -1) << qPrintable(missing);
        EXPECT_FALSE(terms.value(missing));
    }
    // Indexes just outside 0 to size() - 1 give an empty result, so the -1 of a failed index_of()
    // can be handed to key().
    EXPECT_EQ(terms.key(-1), QString());
    EXPECT_EQ(terms.key(terms.size()), QString());
    EXPECT_TRUE(terms.renderings(terms.size()).isEmpty());
}

TEST(Glossary, RefusesRepeatedKeys)
{
    // The two "Iron" entries are not neighbours, so the check has to cover the whole list.
    EXPECT_THROW(build_image({{"Iron", {"铁"}}, {"Copper", {"铜"}}, {"Iron", {"铁锭"}}}), qm::Error);
}

TEST(GlossaryJson, ReadsTheObjectInOrder)
{
    const QByteArray json = R"({"b": ["一", ""], "a": [], "c\\n": ["\\u00a7"], "b": ["二"], "\u00e9": ["x"]})";
    const std::vector<Entry> entries = parse_glossary_json(json);
    ASSERT_EQ(entries.size(), 4u);
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(entries[0].key, "b");
    EXPECT_EQ(entries[0].renderings, QStringList{"二"});
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_TRUE(entries[1].renderings.isEmpty());
    EXPECT_EQ(entries[2].key, "c\\n");
    EXPECT_EQ(entries[2].renderings, QStringList{"\\u00a7"});
    EXPECT_EQ(entries[3].key, QStringLiteral(u"\u00e9"));
}

TEST(GlossaryJson, RefusesEveryOtherShape)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        // Tells which check refused the input, so a case turned down for another reason does not
        // pass.
        const char *message_part;
    };
    // The deep nesting case expects the top-level message: it is refused for its first bracket,
    // not for its depth or its missing end.
    const std::vector<Case> cases = {
        {"byte-order mark", "\xEF\xBB\xBF{}", "BOM"},
        {"list at top level", R"([["a"]])", "顶层"},
        {"text at top level", R"("a")", "顶层"},
        {"number at top level", "1", "顶层"},
        {"text as value", R"({"Iron": "铁"})", "“Iron”"},
        {"number in list", R"({"Iron": ["铁", 1]})", "“Iron”"},
        {"null in list", R"({"Iron": [null]})", "“Iron”"},
        {"list in list", R"({"Iron": [["铁"]]})", "“Iron”"},
        {"object as value", R"({"Iron": {"a": ["铁"]}})", "“Iron”"},
        {"invalid UTF-8", "{\"Ir\xFFon\": [\"x\"]}", "JSON"},
        {"lone surrogate escape", R"({"\ud800": ["x"]})", "JSON"},
        {"cut short", R"({"Iron": ["铁")", "JSON"},
        {"empty", "", "JSON"},
        {"second document", R"({} {})", "多余"},
        {"deep nesting", QByteArray(100000, '['), "顶层"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_glossary_json(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message_part))) << qPrintable(e.message());
        }
    }
}

// Every entry of the shipped JSON, read here with Boost.JSON's own document parser, is in
// the built-in glossary at its place with its renderings.
TEST(ShippedGlossary, HoldsEveryEntryOfTheSource)
{
    QFile f(shipped_json_path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A Boost.JSON object iterates in insertion order, which lets position i be compared with the
    // glossary's index.
    const boost::json::object source = boost::json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size()))).as_object();
    const Terms &terms = TERMS();
    ASSERT_EQ(terms.size(), qsizetype(source.size()));
    qsizetype i = 0, renderings = 0;
    for (const auto &kv : source) {
        const QString key = QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        QStringList expected;
        for (const auto &r : kv.value().as_array())
            expected.append(QString::fromUtf8(r.as_string().data(), int(r.as_string().size())));
        // ASSERT stops at the first difference; one missing entry would shift all that follow.
        ASSERT_EQ(terms.key(i), key) << i;
        ASSERT_EQ(terms.renderings(i), expected) << i;
        renderings += expected.size();
        ++i;
    }
    // The loop only compares the two sources with each other; this total also notices when both
    // have changed together.
    EXPECT_EQ(renderings, 412527);
}

// Facts of the shipped glossary, from tools/glossary/glossary_facts.py.
TEST(ShippedGlossary, TellingEntries)
{
    const Terms &terms = TERMS();
    EXPECT_EQ(terms.size(), 368834);
    EXPECT_EQ(terms.index_of("Orange"), 1864);
    EXPECT_EQ(terms.index_of("orange"), 286076);
    EXPECT_EQ(terms.value("Orange")->size(), 7);
    EXPECT_EQ(terms.value("orange"), QStringList{"橙色"});
    EXPECT_EQ(terms.value("Normal")->size(), 17);
    EXPECT_EQ(terms.value("normal"), (QStringList{"普通", "正常"}));
    EXPECT_EQ(terms.value("NORMAL")->size(), 4);
    EXPECT_EQ(terms.value("\\")->size(), 12);
    // A blank at the end makes another entry.
    EXPECT_EQ(terms.value("Variant: "), QStringList{"颜色："});
    EXPECT_EQ(terms.value("Variant:"), QStringList{"变种："});
    EXPECT_EQ(terms.value("Earthbright Visor"), QStringList{QString()});

    qsizetype short_keys = 0, astral_keys = 0, longest = 0;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString k = terms.key(i);
        // toUcs4() counts code points and size() counts UTF-16 units, so they differ for keys with
        // a character above U+FFFF: the bucket key of the first test has 8 code points in 9 units.
        const qsizetype length = k.toUcs4().size();
        short_keys += length <= 3;
        astral_keys += length != k.size();
        longest = std::max(longest, length);
    }
    EXPECT_EQ(short_keys, 638);
    EXPECT_EQ(astral_keys, 16);
    EXPECT_EQ(longest, 50);
}
