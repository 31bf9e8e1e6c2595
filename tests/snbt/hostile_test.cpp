// Random and mutated input: the reader must fail only with qm::Error, never crash or hang,
// and whatever it reads must write out as text that reads back and is written the same. Bounded by input counts, so
// the run stays within seconds under ASan as well.
#include "common/error.h"
#include "snbt/snbt.h"
#include "tree_notation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace qm::snbt;
using qm::snbt::test::describe;

namespace {

const char16_t *const kFragments[] = {
    u"{", u"}", u"[", u"]", u":", u",", u"\n", u"\r", u" ", u"\t", u"\"", u"'", u"\\", u"I;",
    u"L;", u"B;", u"-", u"1", u"2.5f", u"a", u"key", u"$number$", u"\u3000", u"\u00A0",
    u"\u5165", u"\U0001F600", u"{a:", u"[I;", u"\"x\"", u"'y'", u"\\\"", u"\x1C"};

QString randomSoup(std::mt19937 &rng)
{
    QString s;
    const int n = std::uniform_int_distribution<int>(0, 60)(rng);
    std::uniform_int_distribution<int> fragment(0, std::size(kFragments) - 1);
    std::uniform_int_distribution<int> unit(0, 0xFFFF);
    for (int i = 0; i < n; ++i) {
        if (std::uniform_int_distribution<int>(0, 15)(rng) == 0)
            s += QChar(static_cast<char16_t>(unit(rng))); // lone surrogates included
        else
            s += QString::fromUtf16(kFragments[fragment(rng)]);
    }
    return s;
}

QString mutated(QString s, std::mt19937 &rng)
{
    const int edits = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const int at = std::uniform_int_distribution<int>(0, s.size() - 1)(rng);
        const int length = std::uniform_int_distribution<int>(1, 8)(rng);
        switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: s.remove(at, length); break;
        case 1: s.insert(at, QString::fromUtf16(kFragments[at % std::size(kFragments)])); break;
        case 2: s.insert(at, s.mid(at, length)); break;
        default: s[at] = QChar(static_cast<char16_t>(rng() & 0x7F)); break;
        }
    }
    return s;
}

// What the reader makes of `input`; none when it refuses it cleanly.
std::optional<Value> readOrNone(const QString &input)
{
    try {
        return loads(input);
    } catch (const qm::Error &) {
        return std::nullopt;
    }
}

// Reads `input`; when it reads, its written form must read again and be written again the
// same: no round drops or adds an entry.
void checkInput(const QString &input)
{
    const std::optional<Value> tree = readOrNone(input);
    if (!tree)
        return;
    const QString text = dumps(*tree);
    std::optional<Value> again;
    ASSERT_NO_THROW(again = loads(text)) << "input: " << input.toStdString();
    ASSERT_TRUE(again) << "input: " << input.toStdString();
    ASSERT_EQ(dumps(*again).toStdString(), text.toStdString()) << "input: " << input.toStdString();
}

} // namespace

TEST(SnbtHostile, RandomInputReadsOrFailsCleanly)
{
    std::mt19937 rng(20261231);
    for (int i = 0; i < 40000; ++i)
        ASSERT_NO_FATAL_FAILURE(checkInput(randomSoup(rng)));
}

TEST(SnbtHostile, MutatedQuestReadsOrFailsCleanly)
{
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/getting_started.commas.snbt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString quest = QString::fromUtf8(file.readAll());
    std::mt19937 rng(7);
    for (int i = 0; i < 10000; ++i)
        ASSERT_NO_FATAL_FAILURE(checkInput(mutated(quest, rng)));
}

// What the reader gives, written and read back, is written again the same, over inputs of
// their own: two found by fuzzing, and random and mutated ones of other seeds.
TEST(SnbtHostile, WrittenTextReadsBackToItself)
{
    // Found by fuzzing: no key and an empty quoted key, which are written alike.
    ASSERT_NO_FATAL_FAILURE(checkInput(QStringLiteral("{:g\t'':{")));
    ASSERT_NO_FATAL_FAILURE(checkInput(QStringLiteral("{a: 1, '': 2, : 3, \"a\": 4, : [x]}")));
    std::mt19937 rng(20270105);
    for (int i = 0; i < 40000; ++i)
        ASSERT_NO_FATAL_FAILURE(checkInput(randomSoup(rng)));
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/getting_started.commas.snbt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString quest = QString::fromUtf8(file.readAll());
    for (int i = 0; i < 5000; ++i)
        ASSERT_NO_FATAL_FAILURE(checkInput(mutated(quest, rng)));
}

TEST(SnbtHostile, DeeplyIndentedTextTooLongToWriteFails)
{
    // Half a megabyte that reads fine but would be written as one line of 511 tabs per
    // element: past the writer's bound, and past what an int-sized text can hold at 16 MB.
    const int elements = static_cast<int>(MAX_WRITTEN_SIZE / (MAX_DEPTH - 1)) + 1;
    QString input(MAX_DEPTH - 1, u'[');
    input.reserve(input.size() + 2 * elements);
    for (int i = 0; i < elements; ++i)
        input += QStringLiteral("1,");
    const auto tree = loads(input);
    ASSERT_TRUE(tree);
    EXPECT_THROW(dumps(*tree), qm::Error);
}
