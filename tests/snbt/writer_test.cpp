/*
 * Pins the exact text that the writer gives. Most tests read a short input with loads, write it
 * with dumps and compare with a literal; others change or build the tree in code first. The golden
 * tests do the same with files from the test data folder against one expected tree. The last tests
 * also read the output back and write it again, since quoting is right only if the text survives
 * that.
 */
#include "snbt/snbt.h"
#include "tree_notation.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <string>

using namespace qm::snbt;
using qm::snbt::test::describe;

namespace {

QString dataFile(const char *name)
{
    // QM_TEST_DATA_DIR has to be a string literal from the build, because it is joined with the
    // slash at compile time.
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/") + QString::fromUtf8(name));
    // ADD_FAILURE records the failure without leaving the function, so a file that cannot be
    // opened yields an empty text and the test carries on.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << name;
    return QString::fromUtf8(file.readAll());
}

std::string written(const char *input, int indent = 0)
{
    const auto tree = loads(QString::fromUtf8(input));
    // Expected outputs end in a line break, so this word cannot match one by accident and an
    // unreadable input shows up as a mismatch.
    if (!tree)
        return "none";
    return dumps(*tree, indent).toStdString();
}

// The tree of the worked quest, in tree_notation.h.
const char kGettingStartedTree[] =
    "{id=\"A1\", title=\"Getting Started\", hidden=false, order=#0, "
    "quests=[{x=#-1.5, description=[\"Chop a \\\"tree\\\".\", \"\"], dependencies=[\"B2\"], "
    "tasks=[{type=\"item\", count=#4L}], rewards=[]}], \"odd key\"=#1b, progress=[I;, #1, #2]}";

struct WriteCase
{
    const char *input;
    const char *output;
};

// GoogleTest finds this function through the namespace of WriteCase and uses it to print the
// parameter. Without it, a failing case would be shown as raw bytes.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.input;
}

// The rows pin when a line is broken. An empty container and a list of one text stay on one line;
// a longer list, or one holding a container, gets a line per element. In [[1]] the outer list
// breaks because its element is a list, while the inner [1] does not. A typed array breaks as soon
// as it has one number.
const WriteCase kWriteCases[] = {
    {"{ }", "{ }\n"},
    {"[ ]", "[ ]\n"},
    {"{rewards: [ ], data: { }}", "{\n\trewards: [ ]\n\tdata: { }\n}\n"},
    {"[5]", "[5]\n"},
    {"[\"x\"]", "[\"x\"]\n"},
    {"[x]", "[x]\n"},
    {"[{a: 1}]", "[\n\t{\n\t\ta: 1\n\t}\n]\n"},
    {"[[1]]", "[\n\t[1]\n]\n"},
    {"[1, x, \"y\"]", "[\n\t1\n\tx\n\t\"y\"\n]\n"},
    // Typed arrays keep their header and type, empty ones included.
    {"[I; 1]", "[I;\n\t1\n]\n"},
    {"[B; 1b, 2b]", "[B;\n\t1b\n\t2b\n]\n"},
    {"[L; 1L, 2L]", "[L;\n\t1L\n\t2L\n]\n"},
    {"[I;1,2]", "[I;\n\t1\n\t2\n]\n"},
    {"[I; ]", "[I; ]\n"},
    {"[B;]", "[B; ]\n"},
    {"{a: [L;]}", "{\n\ta: [L; ]\n}\n"},
    // A quoted "I;" is a text, not a header.
    {"[\"I;\"]", "[\"I;\"]\n"},
    {"[\"I;\", 1]", "[\n\t\"I;\"\n\t1\n]\n"},
    // Keys as held; texts as read.
    {"{\"odd key\": x, 'other': y, 3: z}", "{\n\t\"odd key\": x\n\t\"other\": y\n\t3: z\n}\n"},
    {"{a: \"$number$5\"}", "{\n\ta: 5\n}\n"},
    {"{a: 'Sign \"Hazard\"', b: 'it\\'s'}", "{\n\ta: \"Sign \\\"Hazard\\\"\"\n\tb: \"it's\"\n}\n"},
    {"{a: \"two\nlines\"}", "{\n\ta: \"two\nlines\"\n}\n"},
    {"{a: [{b: [1, 2]}, {c: { }}]}",
     "{\n\ta: [\n\t\t{\n\t\t\tb: [\n\t\t\t\t1\n\t\t\t\t2\n\t\t\t]\n\t\t}\n"
     "\t\t{\n\t\t\tc: { }\n\t\t}\n\t]\n}\n"},
};

class SnbtWrite : public ::testing::TestWithParam<WriteCase>
{
};

} // namespace

TEST_P(SnbtWrite, GivesTheText)
{
    EXPECT_EQ(written(GetParam().input), GetParam().output);
}

// These cases run under the name Cases/SnbtWrite, which keeps them apart from the plain tests that
// also use the suite name SnbtWrite.
INSTANTIATE_TEST_SUITE_P(Cases, SnbtWrite, ::testing::ValuesIn(kWriteCases));

TEST(SnbtWrite, StartsAtTheGivenLevel)
{
    // With level 2 the entries get three tabs and the closing brace two. The opening brace gets
    // none, as it continues a line that the caller has begun.
    EXPECT_EQ(written("{a: [1, 2]}", 2), "{\n\t\t\ta: [\n\t\t\t\t1\n\t\t\t\t2\n\t\t\t]\n\t\t}\n");
}

TEST(SnbtWrite, TextsThatTheProgramPutsInAreQuoted)
{
    auto tree = loads(u"{title: Hello, hidden: true, tag: x}");
    ASSERT_TRUE(tree);
    // A reference into the tree, so the edits below are what dumps writes at the end.
    Dict &dict = tree->dict();
    dict.find(QStringLiteral("title"))->setText(QStringLiteral("{ftbquests.chapter.a.title}"));
    // The quotes carry meaning: without them this text would read back as the bare word true, like
    // the value of hidden.
    dict.set(QStringLiteral("subtitle"), Value::quoted(QStringLiteral("true")));
    // Marked bare but unreadable as one bare word: quoted rather than broken.
    dict.set(QStringLiteral("odd"), Value::bareWord(QStringLiteral("two words")));
    // An empty bare word would leave nothing after the colon, so the quotes are what keeps the
    // entry's value visible.
    dict.set(QStringLiteral("empty"), Value::bareWord(QString()));
    dict.set(QStringLiteral("digit"), Value::bareWord(QStringLiteral("1st")));
    // Marked as a number but not readable as one: written as held rather than as nothing.
    dict.set(QStringLiteral("marker"), Value::quoted(QStringLiteral("$number$")));
    dict.set(QStringLiteral("spaced"), Value::quoted(QStringLiteral("$number$1 2")));
    EXPECT_EQ(dumps(*tree).toStdString(),
              "{\n"
              "\ttitle: \"{ftbquests.chapter.a.title}\"\n"
              "\thidden: true\n"
              "\ttag: x\n"
              "\tsubtitle: \"true\"\n"
              "\todd: \"two words\"\n"
              "\tempty: \"\"\n"
              "\tdigit: \"1st\"\n"
              "\tmarker: \"$number$\"\n"
              "\tspaced: \"$number$1 2\"\n"
              "}\n");
}

TEST(SnbtGolden, WorkedQuestReadsAndWrites)
{
    const QString expected = dataFile("getting_started.written.snbt");
    // Both inputs must end in one tree and one written text, so nothing of the source layout may
    // remain in the tree.
    for (const char *input : {"getting_started.snbt", "getting_started.commas.snbt"}) {
        SCOPED_TRACE(input);
        const auto tree = loads(dataFile(input));
        ASSERT_TRUE(tree);
        EXPECT_EQ(describe(tree), kGettingStartedTree);
        EXPECT_EQ(dumps(*tree).toStdString(), expected.toStdString());
    }
}

TEST(SnbtGolden, WrittenTextIsAFixedPoint)
{
    const QString text = dataFile("getting_started.written.snbt");
    const auto tree = loads(text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(describe(tree), kGettingStartedTree);
    EXPECT_EQ(dumps(*tree), text);
}

TEST(SnbtWrite, DumpWritesToAStream)
{
    const auto tree = loads(u"{t: \"\u5165\u95E8\"}");
    ASSERT_TRUE(tree);
    QByteArray bytes;
    {
        // The inner scope matters: the stream is destroyed before the buffer and flushes into it,
        // so bytes is complete only after the closing brace.
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QTextStream stream(&buffer);
        // Without this, Qt 5 encodes with the codec of the locale, and the bytes would depend on
        // the machine.
        stream.setCodec("UTF-8");
        dump(*tree, stream);
    }
    EXPECT_EQ(bytes, QByteArray("{\n\tt: \"\xE5\x85\xA5\xE9\x97\xA8\"\n}\n"));
}

// A malformed file can leave keys that the reader could not take back as they stand: the writer
// quotes exactly these, and what it writes reads back with every entry and writes the same again.
TEST(SnbtWrite, KeysThatWouldNotReadBackAreQuoted)
{
    // In {a:b:"c" d:1} the second colon stands where a key is expected and becomes the key itself.
    // Written bare it could not be read as a key again, hence ":" in the output. {:1, b:2} gives
    // an empty key in the same way.
    const struct
    {
        const char *input;
        const char *output;
    } cases[] = {
        {"{a:b:\"c\" d:1}", "{\n\ta: b\n\t\":\": \"c\"\n\td: 1\n}\n"},
        {"{:1, b:2}", "{\n\t\"\": 1\n\tb: 2\n}\n"},
        {"{a:b:c:d: 1 e: 2}", "{\n\ta: b\n\t\":\": 1\n\te: 2\n}\n"},
        // bare keys stay bare, quoted keys keep their quotes
        {"{a\"b: 1, \"a:b\": 2, \"\": 3, 'c:d': 4}",
         "{\n\ta\"b: 1\n\t\"a:b\": 2\n\t\"\": 3\n\t\"c:d\": 4\n}\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const std::string once = written(c.input);
        EXPECT_EQ(once, c.output);
        const auto read = loads(QString::fromUtf8(c.input));
        const auto again = loads(QString::fromStdString(once));
        ASSERT_TRUE(read && again);
        // A key that was misread could merge with another or vanish, which the entry count
        // reveals.
        EXPECT_EQ(again->dict().size(), read->dict().size());
        EXPECT_EQ(dumps(*again).toStdString(), once);
    }
}

TEST(SnbtWrite, WordsThatWouldReadBackAsAHeaderAreQuotedFirstInAList)
{
    // The reader takes "I;x" first in a list as the header "I;" and the word "x".
    const auto list = [](std::initializer_list<const char16_t *> words) {
        // Built by hand because loads would split I;x into two elements and could not deliver it
        // as one leading word.
        List l;
        for (const char16_t *w : words)
            l.push_back(Value::bareWord(QString::fromUtf16(w)));
        return Value(std::move(l));
    };
    const std::pair<Value, const char *> cases[] = {
        {list({u"I;x", u"y"}), "[\n\t\"I;x\"\n\ty\n]\n"},
        {list({u"L;\"q\\"}), "[\"L;\\\"q\\\\\"]\n"},
        {list({u"y", u"B;x"}), "[\n\ty\n\tB;x\n]\n"},
        {list({u"I;", u"B;x"}), "[I;\n\tB;x\n]\n"},
    };
    for (const auto &[tree, expected] : cases) {
        const QString text = dumps(tree);
        EXPECT_EQ(text.toStdString(), expected);
        const auto again = loads(text);
        ASSERT_TRUE(again);
        // The written texts are compared, not the trees, because a bare word that had to be quoted
        // comes back as a quoted text.
        EXPECT_EQ(dumps(*again), text) << expected;
    }
}
