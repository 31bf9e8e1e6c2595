#include "common/glossary/aca.h"
#include "glossary_fixture.h"

#include "common/text/lower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace qm::glossary;
using qm::glossary::testing::make_terms;

namespace {

struct ExpectedHit
{
    QString key;
    qsizetype end;
    QString rendering; // first rendering
};

struct MatcherCase
{
    const char *name;
    QStringList keys;
    QString text;
    std::vector<ExpectedHit> hits;
};

QString r(const QString &key)
{
    return key + QStringLiteral("的译文");
}

} // namespace

TEST(TermMatcher, FindsWhatTheTableSays)
{
    const QString seven = QStringLiteral("alpha beta gamma delta omega sigma kappa");
    const std::vector<MatcherCase> cases = {
        {"empty text", {"iron"}, "", {}},
        {"no key in text", {"iron"}, "copper and tin", {}},
        {"upper and mixed case", {"Iron Ingot"}, "An IRON iNgOt", {{"iron ingot", 12, r("Iron Ingot")}}},
        {"three characters never, four always", {"ore", "gold"}, "ore gold ore", {{"gold", 7, r("gold")}}},
        {"inside a longer word", {"iron", "environment"}, "Environment",
         {{"environment", 10, r("environment")}, {"iron", 6, r("iron")}}},
        {"nested keys", {"smelt", "iron", "smelt iron"}, "smelt iron",
         {{"smelt iron", 9, r("smelt iron")}, {"smelt", 4, r("smelt")}, {"iron", 9, r("iron")}}},
        {"equal lengths in text order", {"gold", "iron"}, "iron and gold",
         {{"iron", 3, r("iron")}, {"gold", 12, r("gold")}}},
        {"the same key twice", {"iron"}, "iron, iron", {{"iron", 3, r("iron")}, {"iron", 9, r("iron")}}},
        {"overlapping occurrences", {"abab"}, "ababab", {{"abab", 3, r("abab")}, {"abab", 5, r("abab")}}},
        {"more than five: longest, then earliest",
         {"alpha", "beta", "gamma", "delta", "omega", "sigma", "kappa"},
         seven,
         {{"alpha", 4, r("alpha")}, {"gamma", 15, r("gamma")}, {"delta", 21, r("delta")},
          {"omega", 27, r("omega")}, {"sigma", 33, r("sigma")}}},
        {"blank at both ends: not at the ends of the text", {" tin "}, "tin can tin", {}},
        {"blank at both ends: found inside", {" tin "}, "a tin can", {{" tin ", 5, r(" tin ")}}},
        {"case variants: the last entry wins", {"Copper Ore", "copper ore", "COPPER ORE"}, "copper ore",
         {{"copper ore", 9, r("COPPER ORE")}}},
        // U+0130 lower-cases to i + combining dot: the text grows by one code point.
        {"capital with a longer lower-case form", {"gold"}, QString::fromUtf8("\xC4\xB0 gold"),
         {{"gold", 6, r("gold")}}},
        {"characters outside the BMP count once", {QString::fromUtf8("\xF0\x9F\xAA\xA3 bucket")},
         QString::fromUtf8("\xF0\x9F\x94\xA5\xF0\x9F\xAA\xA3 Bucket"),
         {{QString::fromUtf8("\xF0\x9F\xAA\xA3 bucket"), 8, r(QString::fromUtf8("\xF0\x9F\xAA\xA3 bucket"))}}},
        // Lower-casing uses the final-sigma rule, on keys and texts alike.
        {"final sigma", {QStringLiteral(u"\u039f\u0394\u039f\u03a3")}, QStringLiteral(u"\u0397 \u039f\u0394\u039f\u03a3"),
         {{QStringLiteral(u"\u03bf\u03b4\u03bf\u03c2"), 5, r(QStringLiteral(u"\u039f\u0394\u039f\u03a3"))}}},
        {"no final sigma inside a word", {QStringLiteral(u"\u039f\u0394\u039f\u03a3")},
         QStringLiteral(u"\u039f\u0394\u039f\u03a3\u0391"), {}},
    };
    for (const MatcherCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Terms terms = make_terms(c.keys);
        const ACA aca(terms);
        const std::vector<Hit> hits = aca.find(c.text);
        ASSERT_EQ(hits.size(), c.hits.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].key, c.hits[i].key) << i;
            EXPECT_EQ(hits[i].end, c.hits[i].end) << i;
            ASSERT_EQ(hits[i].renderings.size(), 1) << i;
            EXPECT_EQ(hits[i].renderings.front(), c.hits[i].rendering) << i;
            EXPECT_EQ(terms.renderings(hits[i].term), hits[i].renderings) << i;
        }
    }
}

TEST(TermMatcher, CountsKeysAfterLowerCasingAndLengthCut)
{
    const Terms terms = make_terms(QStringList{"Iron", "iron", "IRON", "tin", "Tin Can", "Σ", "ab"});
    const ACA aca(terms);
    EXPECT_EQ(aca.key_count(), 2); // "iron" and "tin can"
    EXPECT_TRUE(ACA(make_terms(QStringList{})).find(QStringLiteral("anything")).empty());
}

// A hit's key is the matcher's own text: a text that the caller lends (raw data it later
// reuses) must not live on in the key of that hit or of later hits.
TEST(TermMatcher, KeysDoNotBorrowTheSearchedText)
{
    const Terms terms = make_terms(QStringList{"Iron Ingot"});
    const ACA aca(terms);
    std::u16string buffer = u"iron ingot";
    std::vector<Hit> first = aca.find(QString::fromRawData(reinterpret_cast<const QChar *>(buffer.data()), int(buffer.size())));
    ASSERT_EQ(first.size(), 1u);
    buffer.assign(buffer.size(), u'x');
    EXPECT_EQ(first.front().key, QStringLiteral("iron ingot"));
    const std::vector<Hit> again = aca.find(QStringLiteral("An Iron Ingot"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front().key, QStringLiteral("iron ingot"));
}

// Every occurrence found by brute force, sorted the same way, must be what the automaton
// reports: random keys over a small alphabet give many overlaps, nested keys and shared
// suffixes, which is where failure and output links go wrong.
TEST(TermMatcher, AgreesWithBruteForceOnRandomGlossaries)
{
    std::mt19937 rng(20261231);
    // Capital sigma and dotted capital I make the whole text lower-cased first (context, a
    // longer form); the other letters are lower-cased on the way.
    const QString alphabet = QStringLiteral(u"abcAB \u03a3\u03c3\u0130\u00c9\u00e9");
    auto random_text = [&](int min, int max) {
        QString s;
        const int n = std::uniform_int_distribution<int>(min, max)(rng);
        for (int i = 0; i < n; ++i)
            s.append(alphabet[std::uniform_int_distribution<int>(0, alphabet.size() - 1)(rng)]);
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        QStringList keys;
        const int count = std::uniform_int_distribution<int>(1, 40)(rng);
        while (keys.size() < count) {
            const QString k = random_text(1, 8);
            if (!keys.contains(k))
                keys.append(k);
        }
        const Terms terms = make_terms(keys);
        const ACA aca(terms);
        for (int t = 0; t < 10; ++t) {
            const QString text = random_text(0, 40);
            const QString low = qm::text::py_lower(text);
            struct Ref
            {
                qsizetype end;
                QString key;
                qsizetype term;
            };
            std::vector<Ref> ref;
            for (qsizetype end = 0; end < low.size(); ++end) {
                // Longest first at one end position, as each key ends there at most once.
                std::vector<Ref> here;
                for (qsizetype k = 0; k < terms.size(); ++k) {
                    const QString lk = qm::text::py_lower(terms.key(k));
                    if (lk.size() <= 3 || lk.size() > end + 1 || low.mid(end + 1 - lk.size(), lk.size()) != lk)
                        continue;
                    // The last entry with this lower-cased key wins.
                    auto same = std::find_if(here.begin(), here.end(), [&](const Ref &x) { return x.key == lk; });
                    if (same != here.end())
                        same->term = k;
                    else
                        here.push_back({end, lk, k});
                }
                ref.insert(ref.end(), here.begin(), here.end());
            }
            std::stable_sort(ref.begin(), ref.end(), [](const Ref &a, const Ref &b) { return a.key.size() > b.key.size(); });
            if (ref.size() > 5)
                ref.resize(5);
            const std::vector<Hit> hits = aca.find(text);
            ASSERT_EQ(hits.size(), ref.size()) << qPrintable(text) << " / " << qPrintable(keys.join('|'));
            for (std::size_t i = 0; i < hits.size(); ++i) {
                EXPECT_EQ(hits[i].end, ref[i].end) << qPrintable(text);
                EXPECT_EQ(hits[i].key, ref[i].key) << qPrintable(text);
                EXPECT_EQ(hits[i].term, ref[i].term) << qPrintable(text);
            }
        }
    }
}

// Facts of the shipped glossary, from tools/glossary/glossary_facts.py.
TEST(TermMatcher, ShippedGlossary)
{
    const ACA &aca = global_aca();
    EXPECT_EQ(aca.key_count(), 365332);
    EXPECT_EQ(aca.node_count(), 3465541);

    // The hit of the whole text (the longest, so the first).
    auto whole = [&](const QString &text) {
        const std::vector<Hit> hits = aca.find(text);
        EXPECT_FALSE(hits.empty()) << qPrintable(text);
        return hits.empty() ? Hit{} : hits.front();
    };
    // "Orange" comes first in the glossary and "orange" later: the later one's renderings.
    const Hit orange = whole(QStringLiteral("ORANGE"));
    EXPECT_EQ(orange.key, QStringLiteral("orange"));
    EXPECT_EQ(orange.renderings, QStringList{QStringLiteral("橙色")});
    // Of "Normal", "normal" and "NORMAL" the last in glossary order is "NORMAL".
    const Hit normal = whole(QStringLiteral("Normal"));
    EXPECT_EQ(normal.key, QStringLiteral("normal"));
    EXPECT_EQ(TERMS().key(normal.term), QStringLiteral("NORMAL"));
    EXPECT_EQ(normal.renderings, *TERMS().value(QStringLiteral("NORMAL")));
    // Keys of three characters or fewer are in the glossary but never matched.
    ASSERT_TRUE(TERMS().contains(QStringLiteral("\\")));
    EXPECT_TRUE(aca.find(QStringLiteral("\\")).empty());
    // A key outside the BMP: positions count code points, not UTF-16 units.
    const QString bucket = QString::fromUtf8("%s \xF0\x9F\xAA\xA3 / sec");
    ASSERT_TRUE(TERMS().contains(bucket));
    const std::vector<Hit> hits = aca.find(QStringLiteral("x") + bucket);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().key, bucket);
    EXPECT_EQ(hits.front().end, 10);
}
