/*
 * Holds matching_characters and find_similar_terms to results obtained by other means. The count
 * is compared with ReferenceMatcher on short random texts and with Python's difflib in a child
 * process. The search is compared with hand-written tables and, over the shipped glossary, with
 * reference_similar, which runs the matcher over the keys and ranks them. A ratio is 2*M/T, M
 * being the matching characters and T the two lengths added, counted in code points. Random input
 * comes from fixed seeds, so a failure can be repeated.
 */
#include "common/glossary/fuzzy.h"
#include "glossary_fixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <unordered_map>

using namespace qm::glossary;
using qm::glossary::testing::make_terms;
using qm::glossary::testing::u32;

namespace {

// difflib's matching blocks written the way difflib itself does it (positions of each
// character of b, the run lengths of the row before), without the autojunk rule: every
// term used with it is shorter than 200 characters.
class ReferenceMatcher
{
public:
    // Keeps only a view of b, so the text must outlive the matcher. The row arrays have one slot
    // more than b has characters: the run ending at position j is stored at j + 1, and slot 0
    // stays zero, so position 0 needs no special case.
    explicit ReferenceMatcher(std::u32string_view b)
        : m_b(b), m_j2len(b.size() + 1), m_new(b.size() + 1), m_bmp(0x10000, nullptr)
    {
        // Going up through b leaves the lists in ascending order, which lets matches() stop at
        // bhi.
        for (int j = 0; j < int(b.size()); ++j)
            m_b2j[b[j]].push_back(j);
        // Done once the map is complete. The table points at lists inside m_b2j, so a copied
        // matcher would still point into the original.
        for (const auto &[c, list] : m_b2j)
            if (c < 0x10000)
                m_bmp[c] = &list;
    }

    // Finds the longest common block, adds its length, then does the same left and right of it,
    // with a stack in place of recursion. It leaves both row arrays all zero, so one matcher can
    // serve many texts in turn, but not several threads at once.
    int matches(std::u32string_view a)
    {
        static const std::vector<int> nothing;
        std::vector<const std::vector<int> *> &b2j = m_b2j_of_a;
        b2j.resize(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] < 0x10000) {
                b2j[i] = m_bmp[a[i]] ? m_bmp[a[i]] : &nothing;
            } else {
                auto it = m_b2j.find(a[i]);
                b2j[i] = it == m_b2j.end() ? &nothing : &it->second;
            }
        }
        int total = 0;
        std::vector<std::array<int, 4>> &queue = m_queue;
        queue.assign(1, {0, int(a.size()), 0, int(m_b.size())});
        while (!queue.empty()) {
            // A copy, not a reference, since the entry is popped next and push_back reuses its
            // place.
            const auto [alo, ahi, blo, bhi] = queue.back();
            queue.pop_back();
            int besti = alo, bestj = blo, bestsize = 0;
            // Like difflib's dictionaries, only the entries set in a row are live.
            std::vector<int> &set_before = m_set_before, &set_now = m_set_now;
            set_before.clear();
            set_now.clear();
            for (int i = alo; i < ahi; ++i) {
                for (int j : *b2j[i]) {
                    if (j < blo)
                        continue;
                    if (j >= bhi)
                        break;
                    // m_j2len holds the runs that end in the row before. With "ab" in both texts,
                    // row 0 stores 1 in slot 1; row 1 reads it at j = 1 and stores 2 in slot 2. A
                    // second array keeps a row from reading its own results.
                    const int k = m_new[j + 1] = m_j2len[j] + 1;
                    set_now.push_back(j + 1);
                    // Strictly greater, so of equally long blocks the one found first wins. For
                    // "ab" and "ba" that is the "a", at position 1 of b; nothing remains on either
                    // side of it in both texts, and M is 1.
                    if (k > bestsize) {
                        besti = i - k + 1;
                        bestj = j - k + 1;
                        bestsize = k;
                    }
                }
                // Zeroing just the slots that were written makes m_new all zero after the swap,
                // without a pass over the whole of b.
                for (int j : set_before)
                    m_j2len[j] = 0;
                std::swap(m_j2len, m_new);
                std::swap(set_before, set_now);
                set_now.clear();
            }
            // The last row is still set here and would lengthen runs in the next piece.
            for (int j : set_before)
                m_j2len[j] = 0;
            if (bestsize == 0)
                continue;
            total += bestsize;
            // A piece that is empty in either text can add nothing. The order of the pieces does
            // not matter, as only their sum is returned.
            if (alo < besti && blo < bestj)
                queue.push_back({alo, besti, blo, bestj});
            if (besti + bestsize < ahi && bestj + bestsize < bhi)
                queue.push_back({besti + bestsize, ahi, bestj + bestsize, bhi});
        }
        return total;
    }

private:
    std::u32string_view m_b;
    std::unordered_map<char32_t, std::vector<int>> m_b2j;
    std::vector<int> m_j2len, m_new;
    std::vector<const std::vector<int> *> m_b2j_of_a;
    std::vector<std::array<int, 4>> m_queue;
    std::vector<int> m_set_before, m_set_now;
    std::vector<const std::vector<int> *> m_bmp;
};

int reference_matches(std::u32string_view a, std::u32string_view b)
{
    return ReferenceMatcher(b).matches(a);
}

struct Ranked
{
    qsizetype index;
    int matches, total;
};

// Every key, its exact ratio, the ones of at least 0.6, best first, glossary order on ties.
std::vector<Ranked> reference_similar(const QString &term, const std::vector<std::u32string> &keys)
{
    // One matcher for the whole glossary: the index of b, with its table of 65536 pointers, is
    // built once per term.
    const std::u32string b = u32(term);
    ReferenceMatcher matcher(b);
    std::vector<Ranked> kept;
    for (qsizetype i = 0; i < qsizetype(keys.size()); ++i) {
        const std::u32string &a = keys[std::size_t(i)];
        // 2*M/T >= 0.6 is tested as 10*M >= 3*T, free of rounding. Lengths 3 and 7 can still
        // qualify (30 against 30), 3 and 8 cannot (30 against 33). An empty term and an empty key
        // give 0 on both sides, and the key is kept.
        const int t = int(a.size() + b.size());
        // The length bound alone: M can never exceed the shorter text.
        if (10 * int(std::min(a.size(), b.size())) < 3 * t)
            continue;
        const int m = matcher.matches(a);
        if (10 * m >= 3 * t)
            kept.push_back({i, m, t});
    }
    // Cross-multiplied to stay exact: 6/12 goes before 6/13 because 6*13 > 6*12. A total of 0
    // comes up only for an empty term, which keeps nothing but empty keys, so it is never compared
    // with another total.
    std::stable_sort(kept.begin(), kept.end(), [](const Ranked &x, const Ranked &y) {
        return std::int64_t(x.matches) * y.total > std::int64_t(y.matches) * x.total;
    });
    if (kept.size() > std::size_t(MAX_SIMILAR_TERMS))
        kept.resize(MAX_SIMILAR_TERMS);
    return kept;
}

QStringList keys_of(const std::vector<SimilarTerm> &result)
{
    QStringList out;
    for (const SimilarTerm &s : result)
        out.append(s.key);
    return out;
}

} // namespace

TEST(MatchingCharacters, AgreesWithDifflibsWayOnRandomTexts)
{
    // Four letters and at most 20 characters make repeats and tied blocks frequent; empty texts
    // are drawn too.
    std::mt19937 rng(4202);
    auto text = [&](int max) {
        std::u32string s;
        const int n = std::uniform_int_distribution<int>(0, max)(rng);
        for (int i = 0; i < n; ++i)
            s.push_back(U"abcA"[std::uniform_int_distribution<int>(0, 3)(rng)]);
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::u32string a = text(20), b = text(20);
        ASSERT_EQ(matching_characters(a, b), reference_matches(a, b));
    }
}

// Ratios of the machine's own difflib, including ties between equally long blocks (whose
// choice changes M) and a second text of 200 characters or more (difflib's autojunk).
TEST(MatchingCharacters, AgreesWithPythonDifflib)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not found";
    std::mt19937 rng(17);
    // In the last pair M is 1 when counted in code points; in UTF-16 units the surrogate pair
    // would make a block of 2.
    std::vector<std::pair<QString, QString>> pairs = {
        {"abcd", "bcda"}, {"Spruce Fence", "Spruce Picket Fence"}, {"abxcd", "cdxab"},
        {"aaaa", "aa"}, {"ab", "ba"}, {QStringLiteral(u"\U0001FAA3 x"), QStringLiteral(u"x \U0001FAA3")},
    };
    auto text = [&](int min, int max, const QString &alphabet) {
        QString s;
        const int n = std::uniform_int_distribution<int>(min, max)(rng);
        for (int i = 0; i < n; ++i)
            s.append(alphabet[std::uniform_int_distribution<int>(0, alphabet.size() - 1)(rng)]);
        return s;
    };
    for (int i = 0; i < 3000; ++i)
        pairs.push_back({text(0, 30, "abcab c"), text(0, 30, "abcab c")});
    // From 200 characters on, difflib ignores characters that occur in the second text more than
    // n/100 + 1 times, here 3. With 27 different ones over at least 200 places, the average is
    // above 7. ReferenceMatcher lacks this rule, so these pairs need the real difflib.
    for (int i = 0; i < 200; ++i)
        pairs.push_back({text(1, 80, "abcdefgh "), text(200, 260, "abcdefghijklmnopqrstuvwxyz ")});
    QByteArray input;
    for (const auto &[a, b] : pairs)
        input += a.toUtf8() + '\t' + b.toUtf8() + '\n';
    const char *script = R"(
import sys, difflib
for line in sys.stdin.buffer.read().decode("utf-8").split("\n")[:-1]:
    a, b = line.split("\t")
    m = difflib.SequenceMatcher(None, a, b)
    print(sum(x.size for x in m.get_matching_blocks()))
)";
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script)});
    ASSERT_TRUE(p.waitForStarted());
    p.write(input);
    // The script reads to the end of its input before it answers, so with the channel left open it
    // would wait until the timeout.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    // The newline after the last number yields one empty element more than there are pairs.
    ASSERT_GE(lines.size(), qsizetype(pairs.size()));
    for (std::size_t i = 0; i < pairs.size(); ++i)
        ASSERT_EQ(matching_characters(u32(pairs[i].first), u32(pairs[i].second)), lines[int(i)].toInt())
            << qPrintable(pairs[i].first) << " / " << qPrintable(pairs[i].second);
}

TEST(FuzzyLookup, SelectsWhatTheTableSays)
{
    struct Case
    {
        const char *name;
        QStringList keys;
        QString term;
        QStringList expected;
    };
    // For "abcde", "abcxy" has M 3 and T 10, so 30 >= 30 keeps it, while "abxyz" reaches only 20.
    // For "a", "ab" gives 10 >= 9 and "abc" 10 < 12. "Iron Ingot" and "iron ingot" both have M 9
    // and T 20, so glossary order decides.
    const std::vector<Case> cases = {
        {"empty term", {"a", "Iron"}, "", {}},
        {"empty term finds an empty key", {"a", ""}, "", {""}},
        {"equal key first, case variant after", {"diamond", "Diamond Ore", "Diamond"}, "Diamond",
         {"Diamond", "diamond", "Diamond Ore"}},
        {"case variants are separate candidates", {"IRON INGOT", "Iron Ingot", "iron ingot"}, "Iron ingot",
         {"Iron Ingot", "iron ingot"}},
        {"one character", {"a", "ab", "ba", "abc", "b", "A"}, "a", {"a", "ab", "ba"}},
        {"exactly 0.6 qualifies", {"abxyz", "abcxy"}, "abcde", {"abcxy"}},
        {"equal ratios keep glossary order", {"ironX", "Xiron", "iron", "irXon"}, "iron",
         {"iron", "ironX", "Xiron", "irXon"}},
        {"case counts", {"IRON"}, "iron", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Terms terms = make_terms(c.keys);
        const std::vector<SimilarTerm> result = find_similar_terms(c.term, terms);
        EXPECT_EQ(keys_of(result), c.expected);
        for (const SimilarTerm &s : result) {
            EXPECT_EQ(terms.key(s.index), s.key);
            EXPECT_EQ(terms.renderings(s.index), s.renderings);
        }
    }
}

TEST(FuzzyLookup, KeepsTheFiftyBestAndGlossaryOrderAtTheCut)
{
    // 60 keys of one ratio with the term (12/13), then the term itself.
    QStringList keys;
    for (int i = 0; i < 60; ++i)
        keys.append(QStringLiteral("abcdef") + QChar(0x4E00 + i));
    // Last in the glossary, yet it must come first in the result and take a place from the tied
    // keys; those kept are the earliest ones, without a gap.
    keys.append(QStringLiteral("abcdef"));
    const Terms terms = make_terms(keys);
    const std::vector<SimilarTerm> result = find_similar_terms(QStringLiteral("abcdef"), terms);
    ASSERT_EQ(result.size(), std::size_t(MAX_SIMILAR_TERMS));
    EXPECT_EQ(result[0].key, QStringLiteral("abcdef"));
    EXPECT_DOUBLE_EQ(result[0].ratio(), 1.0);
    for (int i = 1; i < MAX_SIMILAR_TERMS; ++i) {
        EXPECT_EQ(result[i].index, i - 1);
        EXPECT_EQ(result[i].matches, 6);
        EXPECT_EQ(result[i].total, 13);
    }
}

TEST(FuzzyLookup, ShippedGlossaryEdges)
{
    const Terms &terms = TERMS();
    const std::vector<SimilarTerm> exact = find_similar_terms(QStringLiteral("Spruce Picket Fence"), terms);
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(exact.front().key, QStringLiteral("Spruce Picket Fence"));
    EXPECT_EQ(exact.size(), std::size_t(MAX_SIMILAR_TERMS));
    // Keys have at most 50 characters: 2*50/(50+117) is below 0.6.
    EXPECT_TRUE(find_similar_terms(QString(117, 'a'), terms).empty());
    // Renderings are never searched.
    EXPECT_TRUE(find_similar_terms(QStringLiteral("橙色"), terms).empty());
    // A short key is a candidate too.
    EXPECT_EQ(find_similar_terms(QStringLiteral("\\"), terms).front().key, QStringLiteral("\\"));
}

// The pruned search gives exactly what computing every ratio gives: the same keys, in the
// same order, with the same M and T, over the shipped glossary.
TEST(FuzzyLookup, SameAsFullComputationOverTheShippedGlossary)
{
    const Terms &terms = TERMS();
    QStringList queries;
    for (qsizetype i = 0; i < terms.size(); i += 2459) {
        const QString k = terms.key(i);
        queries.append(k);
        if (queries.size() % 3 == 0)
            queries.append(k.toUpper());
        // Replaces one character in the middle, as in "Orange" to "Oraxge": M 5 and T 12, so the
        // key it came from still qualifies.
        if (queries.size() % 4 == 0 && k.size() > 4)
            queries.append(k.left(k.size() / 2) + QStringLiteral("x") + k.mid(k.size() / 2 + 1));
    }
    for (const char *s : {"a", "Z", "%", "中", "\\", "ab", "Iron", "iron ingot", "Hold SHIFT for more", "orange"})
        queries.append(QString::fromUtf8(s));
    queries.append(terms.key(100) + QStringLiteral(" ") + terms.key(200) + QStringLiteral(" ") + terms.key(300));
    queries.append(QString(60, 'e'));
    queries.append(QStringLiteral(u"%s \U0001FAA3 / tick"));
    ASSERT_GE(queries.size(), 200);

    std::vector<std::u32string> keys;
    for (qsizetype i = 0; i < terms.size(); ++i)
        keys.push_back(u32(terms.key(i)));
    // Sized beforehand, so the workers write to separate elements and need no lock; the keys are
    // only read.
    std::vector<std::vector<Ranked>> expected(std::size_t(queries.size()));
    std::vector<std::thread> workers;
    std::atomic<qsizetype> next{0};
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            // next++ gives a query number to one thread only, whichever is free, and a number past
            // the end stops the loop.
            for (qsizetype q; (q = next++) < queries.size();)
                expected[std::size_t(q)] = reference_similar(queries[q], keys);
        });
    for (std::thread &t : workers)
        t.join();

    for (qsizetype q = 0; q < queries.size(); ++q) {
        const std::vector<SimilarTerm> got = find_similar_terms(queries[q], terms);
        const std::vector<Ranked> &want = expected[std::size_t(q)];
        // Compared first, so that a shorter reference list ends the test before it is indexed past
        // its end.
        ASSERT_EQ(got.size(), want.size()) << qPrintable(queries[q]);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].index, want[i].index) << qPrintable(queries[q]) << " #" << i;
            ASSERT_EQ(got[i].matches, want[i].matches) << qPrintable(queries[q]);
            ASSERT_EQ(got[i].total, want[i].total) << qPrintable(queries[q]);
        }
    }
}
