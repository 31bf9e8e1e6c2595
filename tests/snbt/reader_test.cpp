/*
 * Reads SNBT text with loads() and compares the tree, which describe() turns into a compact
 * notation, with an expected string. A table supplies most cases to one parameterized test;
 * separate tests cover text that must throw qm::Error, nesting at and beyond MAX_DEPTH, reading
 * from a stream, and the token list between text and tree. In the notation a # marks a number, =
 * joins key and value, and none means that no value was found.
 */
#include "common/error.h"
#include "snbt/snbt.h"
#include "snbt/tokenizer.h"
#include "tree_notation.h"

#include <QBuffer>
#include <QTextStream>

#include <gtest/gtest.h>

#include <string>

using namespace qm::snbt;
using qm::snbt::test::describe;

namespace {

struct ReadCase
{
    // Also becomes part of the test's name, so it must stay unique after punctuation and blanks
    // have turned into underscores.
    const char *name;
    const char *input; // UTF-8
    const char *tree;  // tree_notation.h
};

// GoogleTest finds this by argument-dependent lookup, so it must share the namespace of ReadCase;
// otherwise failures would show the struct's raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string readAs(const char *utf8)
{
    return describe(loads(QString::fromUtf8(utf8)));
}

// The reader is lenient, and these rows fix exactly how. In {a: }, newline, b: 1} the colon uses
// up the first closing brace where a value should stand, so a gets no entry, the dictionary stays
// open and b lands in it. In {id: minecraft:stone} the colon ends the word, which leaves
// id=minecraft and a second entry whose key is the colon itself.
const ReadCase kReadCases[] = {
    // Structure and separators.
    {"one-number list", "[5]", "[#5]"},
    {"list in a dict", "{a:[5]}", "{a=[#5]}"},
    {"comma entries", "{a: 1, b: x}", "{a=#1, b=x}"},
    {"newline entries", "{a: 1\nb: x\n}", "{a=#1, b=x}"},
    {"carriage returns dropped", "{a: 1\r\nb: \"l1\r\nl2\"\r\n}", "{a=#1, b=\"l1\nl2\"}"},
    {"nested lists", "[[1], [2, 3], [ ]]", "[[#1], [#2, #3], []]"},
    {"empty values", "{a: { }, b: [ ]}", "{a={}, b=[]}"},
    {"later value, first place", "{a:1,a:2,b:3}", "{a=#2, b=#3}"},
    {"text around the value ignored", "junk {a: 1} more {b: 2}", "{a=#1}"},
    {"open values closed at the end", "{a: {b: [1, {c: d", "{a={b=[#1, {c=d}]}}"},
    {"no bracket: empty", "", "none"},
    {"no bracket: word", "abc", "none"},
    {"no bracket: brace in quotes", "\"{[\"", "none"},
    // Keys.
    {"quoted key keeps its quotes", "{\"odd key\": 1b}", "{\"odd key\"=#1b}"},
    {"number-like key", "{1: x, -2: y}", "{1=x, -2=y}"},
    {"key is the token before the colon", "{a b: 1}", "{b=#1}"},
    // A key read again is one key however it was spelled: first place and spelling, later value.
    {"bare then quoted key", "{a: 1, b: 2, \"a\": 3}", "{a=#3, b=#2}"},
    {"quoted then bare key", "{\"a\": 1, a: 2}", "{\"a\"=#2}"},
    {"single-quoted and bare key", "{'a': 1, a: 2, 'a': 3}", "{\"a\"=#3}"},
    {"number-like key bare and quoted", "{1: x, \"1\": y}", "{1=y}"},
    {"escaped quote in a quoted key", "{a\"b: 1, \"a\\\"b\": 2}", "{a\"b=#2}"},
    {"other escapes keep keys apart", "{an: 1, \"a\\n\": 2}", "{an=#1, \"a\\n\"=#2}"},
    {"no key and an empty quoted one", "{:g\t'':{", "{={}}"},
    // Values.
    {"numbers keep their characters", "{x: -1.5, c: 4L, f: 1.0e3f}", "{x=#-1.5, c=#4L, f=#1.0e3f}"},
    {"bare words stay bare", "{hidden: true, shown: false}", "{hidden=true, shown=false}"},
    {"colon ends a bare word", "{id: minecraft:stone}", "{id=minecraft, :=stone}"},
    {"second word passed over", "{a: b c}", "{a=b}"},
    {"brace inside a word", "{x: abc{def}", "{x=abc{def}"},
    {"trailing backslash in a bare word", "{x: a\\}", "{x=a\\}"},
    {"escapes kept as written", "{d: \"Chop a \\\"tree\\\".\"}", "{d=\"Chop a \\\"tree\\\".\"}"},
    {"quoted text spans lines", "{d: \"one\ntwo\"}", "{d=\"one\ntwo\"}"},
    {"quoted marker text counts as number", "{a: \"$number$5\"}", "{a=#5}"},
    {"quoted text left open", "{a: \"open", "{a=\"open\"}"},
    {"value-less colon uses up a brace", "{a: }\nb: 1}", "{b=#1}"},
    {"value-less colon uses up a bracket", "{a: ] b: 1}", "{b=#1}"},
    {"separators and colons in lists passed over", "[1,\n:,}, 2]", "[#1, #2]"},
    {"unicode white space between tokens", "{a:\xC2\xA0\xE3\x80\x80x\x1C}", "{a=x}"},
    {"unicode white space ends a word", "{a: x\xE2\x80\x83y}", "{a=x}"},
    {"non-BMP characters in a word", "{a: \xF0\x9F\x98\x80z}", "{a=\xF0\x9F\x98\x80z}"},
    // Single-quoted texts.
    {"single quotes around double quotes", "{title: 'Sign \"Hazard\"', b: 1}",
     "{title=\"Sign \\\"Hazard\\\"\", b=#1}"},
    {"escaped single quote", "{a: 'it\\'s'}", "{a=\"it's\"}"},
    {"other escapes kept", "{a: 'x\\\\y\\n\\\"z'}", "{a=\"x\\\\y\\n\\\"z\"}"},
    {"single-quoted key", "{'odd key': 1}", "{\"odd key\"=#1}"},
    {"single-quoted text left open", "{a: 'open", "{a=\"open\"}"},
    {"single quote inside a word", "{a: don't}", "{a=don't}"},
    {"single quote inside quotes", "{a: \"it's\"}", "{a=\"it's\"}"},
    // Typed arrays.
    {"header with blanks", "[I; 1, 2]", "[I;, #1, #2]"},
    {"header one element per line", "[I;\n1\n2\n]", "[I;, #1, #2]"},
    {"int header glued", "[I;1,2]", "[I;, #1, #2]"},
    {"long header glued", "{a: [L;4000000L]}", "{a=[L;, #4000000L]}"},
    {"byte header glued", "[B;1b,-2b]", "[B;, #1b, #-2b]"},
    {"header on its own line", "[\nI;-1\n]", "[I;, #-1]"},
    {"empty typed array", "{a: [I; ], b: [B;]}", "{a=[I;], b=[B;]}"},
    {"header-like word later stays a word", "[a, I;x]", "[a, I;x]"},
    {"not a header", "[Ix, I]", "[Ix, I]"},
    {"quoted header stays a text", "[\"I;1\"]", "[\"I;1\"]"},
};

// Adds no state, only the parameter. The table's tests run as Cases/SnbtRead, the plain
// TEST(SnbtRead, ...) ones as SnbtRead, so a filter on SnbtRead.* leaves the table out.
class SnbtRead : public ::testing::TestWithParam<ReadCase>
{
};

} // namespace

TEST_P(SnbtRead, GivesTheTree)
{
    EXPECT_EQ(readAs(GetParam().input), GetParam().tree) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Cases, SnbtRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "one-number list" becomes one_number_list.
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Open brackets and open quotes are closed at the end of the text, but a colon with nothing after
// it or a backslash with nothing to escape is an error. That holds even behind the first complete
// value, where text is otherwise ignored.
TEST(SnbtRead, MalformedTextFails)
{
    // One level past the limit. The array below keeps a pointer into this string, so it has to
    // outlive the loop.
    const std::string tooDeep(MAX_DEPTH + 1, '[');
    const char *inputs[] = {
        "{a:",
        "{a: \"text\\",
        "{a: 'text\\",
        "[\"\\",
        "{a: 1} ignored \"but not tokenizable\\",
        tooDeep.c_str(),
    };
    for (const char *input : inputs)
        EXPECT_THROW(loads(QString::fromUtf8(input)), qm::Error) << input;
}

TEST(SnbtRead, DeepNestingFailsCleanly)
{
    // Far deeper than any stack would take if the builders recursed without a limit.
    const QString lists(100'000, u'[');
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the limit.
    try {
        loads(lists);
        FAIL() << "100000 nested lists were accepted";
    } catch (const qm::Error &error) {
        EXPECT_TRUE(error.message().contains(QString::number(MAX_DEPTH))) << error.what();
    }

    // Each brace after the first follows a colon, so these dictionaries really nest, unlike the
    // bare braces in ManyBracesOutsideValuesAreNotNesting.
    QString dicts;
    for (int i = 0; i < 100'000; ++i)
        dicts += QStringLiteral("{a:");
    EXPECT_THROW(loads(dicts), qm::Error);

    // The limit itself is accepted.
    const QString deepest = QString(MAX_DEPTH, u'[') + QString(MAX_DEPTH, u']');
    const auto tree = loads(deepest);
    ASSERT_TRUE(tree);
    int depth = 0;
    // Steps into the first element until a list is empty, counting that one too: [[]] would give
    // 2.
    for (const Value *v = &*tree; v && v->isList(); v = v->list().empty() ? nullptr : &v->list()[0])
        ++depth;
    EXPECT_EQ(depth, MAX_DEPTH);
}

TEST(SnbtRead, ManyBracesOutsideValuesAreNotNesting)
{
    // A "{" that does not follow a colon opens nothing, so this is one flat dictionary.
    const QString braces = QString(100'000, u'{') + QStringLiteral("a: 1}");
    EXPECT_EQ(describe(loads(braces)), "{a=#1}");
}

TEST(SnbtRead, LoadReadsAStream)
{
    QByteArray bytes = QByteArrayLiteral("{title: \"\xE5\x85\xA5\xE9\x97\xA8\"}");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QTextStream stream(&buffer);
    // Has to come before load(): in Qt 5 a QTextStream otherwise decodes with the locale's codec,
    // which need not be UTF-8.
    stream.setCodec("UTF-8");
    EXPECT_EQ(describe(load(stream)), "{title=\"\xE5\x85\xA5\xE9\x97\xA8\"}");
}

TEST(SnbtTokenizer, MakesTheTokensWithTheirValues)
{
    using formatter::Token;
    const QString text = QStringLiteral("{k: -2.5f,\r\n\"q \\\"x\\\"\": [L;7L] 'a\"b' w}");
    const formatter::TokenList list = formatter::snbt_to_token_list(text);
    std::vector<std::pair<int, QString>> got;
    for (const auto &token : list.tokens)
        got.emplace_back(static_cast<int>(token.type), token.value().toString());
    // The comma and the line break each give a token of type 7 with a newline as its value, while
    // the carriage return gives none. Quoted texts have type 999 and lose their outer quotes; the
    // double quote inside 'a"b' gains a backslash, so both quoting styles end in the same form.
    const std::vector<std::pair<int, QString>> expected = {
        {0, "{"}, {8, "k"}, {2, ":"}, {9, "-2.5f"}, {7, "\n"}, {7, "\n"},
        {999, "q \\\"x\\\""}, {2, ":"}, {5, "["}, {8, "L;"}, {9, "7L"}, {6, "]"},
        {999, "a\\\"b"}, {8, "w"}, {4, "}"},
    };
    EXPECT_EQ(got, expected);

    // The finished list builds the same tree as reading straight from the text.
    formatter::TokenIterator tokens(list);
    // The last two tokens before the closing brace, a\"b and w, have no colon after them and so
    // add no entry.
    const std::string tree = describe(formatter::build_tree(tokens));
    EXPECT_EQ(tree, "{k=#-2.5f, \"q \\\"x\\\"\"=[L;, #7L]}");
    EXPECT_EQ(tree, describe(loads(text)));
}
