// Damaged glossary images and hostile inputs: every one is refused with a message or
// handled, never a crash, an out-of-bounds read or an endless loop.
#include "common/glossary/aca.h"
#include "common/glossary/builtin_image.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/glossary_json.h"
#include "glossary_fixture.h"

#include "common/error.h"
#include "common/text/lower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace qm::glossary;
using namespace qm::glossary::image_format;

namespace {

// Seven entries with eight renderings, among them an empty one, a key with a character outside the
// BMP and a Greek key ending in capital sigma. The damage tests address nodes, matches and entries
// of this image by fixed numbers, so a change here can make them hit something else.
QByteArray small_image()
{
    return build_image({
        {"Iron", {"铁"}},
        {"iron ingot", {"铁锭", "铁块"}},
        {"Smelt Iron", {"熔炼铁"}},
        {"ab", {""}},
        {QStringLiteral(u"\U0001FAA3 Bucket"), {"桶"}},
        {QStringLiteral(u"\u039f\u0394\u039f\u03a3"), {"路"}},
        {"environment", {"环境"}},
    });
}

// Uses everything a damaged image could make go wrong.
void exercise(const std::shared_ptr<const Image> &image)
{
    // Damage to the texts can change the answers, so only limits are checked: an index stays below
    // the size, which -1 for a missing key passes too, and lists keep to their maximum.
    const Terms terms(image);
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const Entry e = terms.entry(i);
        EXPECT_LT(terms.index_of(e.key), terms.size());
    }
    EXPECT_LT(terms.index_of(QStringLiteral("not a key")), terms.size());
    const ACA aca(terms);
    for (const QString text : {"smelt iron ingot in the environment", "", "\U0001FAA3 bucket ab",
                               "\u039f\u0394\u039f\u03a3 IRON"})
        EXPECT_LE(aca.find(text).size(), std::size_t(ACA::MAX_HITS));
    for (const QString term : {"Iron", "", "iron ingots", "a"})
        EXPECT_LE(find_similar_terms(term, terms).size(), std::size_t(MAX_SIMILAR_TERMS));
}

// Finds a section by the offset in the image's own header, which must still be intact; T must be
// the type stored there. data() detaches the array from any copy it shares its bytes with, so
// writes do not reach the good image. The pointer holds until the array is resized or reassigned.
template <typename T>
T *section_of(QByteArray &bytes, Section s)
{
    Header h;
    std::memcpy(&h, bytes.constData(), sizeof h);
    return reinterpret_cast<T *>(bytes.data() + h.sections[s].offset);
}

} // namespace

TEST(DamagedImage, CutShortOrWrongHeaderIsRefused)
{
    const QByteArray good = small_image();
    // The undamaged image has to open, or the refusals below would prove nothing.
    ASSERT_NO_THROW(exercise(Image::open(good)));
    for (qsizetype n = 0; n < good.size(); n += 1)
        EXPECT_THROW(Image::open(good.left(n)), qm::Error) << n;
    EXPECT_THROW(Image::open(good + QByteArray(8, '\0')), qm::Error);

    // Alters the header alone, in a fresh copy, so that a refusal can be traced to the one field
    // changed.
    auto with = [&](auto change) {
        QByteArray b = good;
        Header h;
        std::memcpy(&h, b.constData(), sizeof h);
        change(h);
        std::memcpy(b.data(), &h, sizeof h);
        return b;
    };
    EXPECT_THROW(Image::open(with([](Header &h) { h.magic[0] = 'X'; })), qm::Error);
    EXPECT_THROW(Image::open(with([](Header &h) { h.version += 1; })), qm::Error);
    EXPECT_THROW(Image::open(with([](Header &h) { h.section_count -= 1; })), qm::Error);
    EXPECT_THROW(Image::open(with([](Header &h) { h.sections[KeyText].offset += 2; })), qm::Error);
    EXPECT_THROW(Image::open(with([](Header &h) { h.sections[Nodes].bytes += 16; })), qm::Error);
    // The offset is 2^64 - 8. Adding a length of 16 wraps around to 8, so a check on the plain sum
    // would let it pass.
    EXPECT_THROW(Image::open(with([](Header &h) { h.sections[Matches].offset = ~0ull - 7; })), qm::Error);
    EXPECT_THROW(Image::open(with([](Header &h) { h.sections[HashSlots].bytes = 0; })), qm::Error);
}

TEST(DamagedImage, BrokenLinksAreRefused)
{
    const QByteArray good = small_image();
    // Each function spoils one value in a fresh copy. The numbers lie well outside this small
    // image: hash slot 77 against seven entries, or 50 against eight renderings. Element 7 of
    // EntryRenderings comes after those of entries 0 to 6 and closes the last list.
    const std::vector<std::pair<const char *, void (*)(QByteArray &)>> damages = {
        {"failure link past the nodes", [](QByteArray &b) { section_of<Node>(b, Nodes)[5].fail = 1u << 30; }},
        {"children before the parent", [](QByteArray &b) { section_of<Node>(b, Nodes)[3].first_child = 1; }},
        {"children past the end", [](QByteArray &b) { section_of<Node>(b, Nodes)[0].children = 0xFFFF; }},
        {"letter outside the alphabet", [](QByteArray &b) { section_of<Node>(b, Nodes)[1].label = 0xFFF0; }},
        {"output past the matches", [](QByteArray &b) { section_of<Node>(b, Nodes)[4].output = 1000; }},
        {"match chain that loops", [](QByteArray &b) { section_of<Match>(b, Matches)[0].next = 0; }},
        {"match of another entry", [](QByteArray &b) { section_of<Match>(b, Matches)[1].term = 99; }},
        {"key offsets that go back", [](QByteArray &b) { section_of<std::uint32_t>(b, KeyStart)[2] = 0; }},
        {"rendering offsets past the text", [](QByteArray &b) { section_of<std::uint32_t>(b, RenderingStart)[1] = 1u << 30; }},
        {"entry renderings past the list", [](QByteArray &b) { section_of<std::uint32_t>(b, EntryRenderings)[7] = 50; }},
        {"hash slot past the entries", [](QByteArray &b) { section_of<std::uint32_t>(b, HashSlots)[0] = 77; }},
        {"alphabet out of order", [](QByteArray &b) { section_of<std::uint32_t>(b, Alphabet)[1] = 0; }},
        {"key longer than its text", [](QByteArray &b) { section_of<std::uint32_t>(b, KeyInfo)[0] = 40; }},
        {"length groups past the entries", [](QByteArray &b) { section_of<std::uint32_t>(b, ByLength)[3] = 70; }},
    };
    for (const auto &[name, damage] : damages) {
        QByteArray b = good;
        damage(b);
        EXPECT_THROW(Image::open(b), qm::Error) << name;
    }

    // Failure links in a circle or letters out of order pass the one-pass checks, but the
    // scan still ends on every text.
    const std::vector<std::pair<const char *, void (*)(QByteArray &)>> harmless = {
        {"failure link to itself", [](QByteArray &b) { section_of<Node>(b, Nodes)[5].fail = 5; }},
        {"failure links in a circle", [](QByteArray &b) {
             // Nodes 2 and 9 name each other, so a walk along failure links that waits for the
             // root would never end.
             section_of<Node>(b, Nodes)[2].fail = 9;
             section_of<Node>(b, Nodes)[9].fail = 2;
         }},
        {"every failure link to the last node", [](QByteArray &b) {
             Header h;
             std::memcpy(&h, b.constData(), sizeof h);
             const std::uint64_t n = h.sections[Nodes].bytes / sizeof(Node);
             // Node 0 is left alone; the last node ends up with a link to itself.
             for (std::uint64_t u = 1; u < n; ++u)
                 section_of<Node>(b, Nodes)[u].fail = std::uint32_t(n - 1);
         }},
        {"children out of letter order", [](QByteArray &b) { std::swap(section_of<Node>(b, Nodes)[1].label, section_of<Node>(b, Nodes)[2].label); }},
    };
    for (const auto &[name, damage] : harmless) {
        SCOPED_TRACE(name);
        QByteArray b = good;
        damage(b);
        // Hits are not compared, since wrong links may change them; what counts is that the calls
        // return and keep to their limits.
        exercise(Image::open(b));
    }

    // An index whose every slot names entry 0 passes the checks; a lookup of a missing key
    // still ends after one round of the table.
    QByteArray b = good;
    Header h;
    std::memcpy(&h, b.constData(), sizeof h);
    std::uint32_t *slots = section_of<std::uint32_t>(b, HashSlots);
    std::fill(slots, slots + h.sections[HashSlots].bytes / 4, 0u);
    const Terms terms(Image::open(b));
    // No slot is left empty to stop the search, so it has to count its steps or notice that it is
    // back at the start. "Iron" is entry 0 and is still found.
    EXPECT_EQ(terms.index_of(QStringLiteral("missing")), -1);
    EXPECT_EQ(terms.index_of(QStringLiteral("Iron")), 0);
}

// Random bytes changed anywhere: the image is refused, or everything on it still works.
TEST(DamagedImage, RandomDamageNeverCrashes)
{
    const QByteArray good = small_image();
    std::mt19937 rng(404);
    int opened = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray b = good;
        const int flips = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int f = 0; f < flips; ++f) {
            // A place may be drawn twice and a byte may get its old value, so a round can change
            // fewer bytes than flips says.
            const int at = std::uniform_int_distribution<int>(0, int(b.size()) - 1)(rng);
            b[at] = char(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        std::shared_ptr<const Image> image;
        // Only opening may fail, and only with qm::Error. exercise() stays outside the try, so an
        // exception from it fails the test.
        try {
            image = Image::open(b);
        } catch (const qm::Error &) {
            continue;
        }
        ++opened;
        exercise(image);
    }
    EXPECT_GT(opened, 0); // some flips hit texts only, which the checks cannot tell
}

TEST(DamagedImage, BuiltInImageWithABrokenLinkIsRefused)
{
    const std::span<const std::byte> builtin = builtin_image();
    QByteArray b(reinterpret_cast<const char *>(builtin.data()), qsizetype(builtin.size()));
    Header h;
    std::memcpy(&h, b.constData(), sizeof h);
    const std::uint64_t nodes = h.sections[Nodes].bytes / sizeof(Node);
    // Valid node numbers end at nodes - 1, so this is the first one outside: with 10 nodes, number
    // 10.
    section_of<Node>(b, Nodes)[nodes / 2].fail = std::uint32_t(nodes);
    // Written out in place of EXPECT_THROW because the message is checked as well.
    try {
        Image::open(b);
        ADD_FAILURE() << "accepted";
    } catch (const qm::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("术语库已损坏"))) << qPrintable(e.message());
    }
}

TEST(HostileInput, TextsAndTermsOfAnyShape)
{
    QString surrogates;
    // Read as UTF-16, D800 DC00 is a pair, DBFF stands alone, D83E DEA3 is the pair for U+1FAA3,
    // and DFFF stands alone.
    for (char16_t u : {0xD800, 0xDC00, 0xDBFF, 0xD83E, 0xDEA3, 0xDFFF})
        surrogates.append(QChar(u));
    QString noise;
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i)
        noise.append(QChar(char16_t(std::uniform_int_distribution<int>(0, 0xFFFF)(rng))));
    const QString long_words = QStringLiteral("orange spruce picket fence ").repeated(40000);
    // Long enough that work growing with the square of the length would show: long_words has 27 *
    // 40000 = 1,080,000 characters. U+0130 lower-cases to two characters, so its text grows from
    // 50,000 to 100,000.
    const std::vector<QString> texts = {
        surrogates, surrogates + QStringLiteral("Orange") + surrogates, QString(1000, QChar(0)),
        QString(100000, QChar(0x03A3)), QString(50000, QChar(0x0130)), noise, long_words,
        QStringLiteral(u"\uFFFF\uFFFE\U0010FFFF"),
    };
    const ACA &aca = global_aca();
    for (const QString &t : texts) {
        EXPECT_LE(aca.find(t).size(), std::size_t(ACA::MAX_HITS));
        // Fails only when a text that is not null comes back null.
        EXPECT_FALSE(qm::text::py_lower(t).isNull() && !t.isNull());
    }
    const std::vector<Hit> many = aca.find(long_words);
    ASSERT_EQ(many.size(), std::size_t(ACA::MAX_HITS));
    // The text begins with "orange", yet the longer name is expected in front.
    EXPECT_EQ(many.front().key, QStringLiteral("spruce picket fence"));

    for (const QString &term : {surrogates, QString(60, QChar(0xD800)), noise.left(40), QString(300, 'a'),
                                QString(200, 'e') + QStringLiteral("Orange"), QString(1, QChar(0))})
        EXPECT_LE(find_similar_terms(term, TERMS()).size(), std::size_t(MAX_SIMILAR_TERMS));
}

TEST(HostileInput, MangledGlossarySourceIsRefusedOrRead)
{
    const QByteArray good = R"({"Iron": ["铁", "铁锭"], "Orange": ["橙色"], "a\\b": [""], "x": []})";
    std::mt19937 rng(99);
    for (int round = 0; round < 5000; ++round) {
        QByteArray b = good;
        const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int e = 0; e < edits; ++e) {
            const int at = std::uniform_int_distribution<int>(0, int(b.size()) - 1)(rng);
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            // The literal holds 11 characters, so index 11 picks its closing null byte. The byte
            // 0xff never occurs in valid UTF-8.
            case 0: b[at] = "{}[]\",:\\ax\xff"[std::uniform_int_distribution<int>(0, 11)(rng)]; break;
            case 1: b.remove(at, 1); break;
            // Repeats up to eight bytes, which can double a quote or split a multi-byte character.
            default: b.insert(at, b.mid(at, 8)); break;
            }
        }
        try {
            const std::vector<Entry> entries = parse_glossary_json(b);
            // Whatever the parser accepts must also build and open. EXPECT_NO_THROW records a
            // failure itself, so the catch below passes over refusals by the parser only.
            EXPECT_NO_THROW(Image::open(build_image(entries)));
        } catch (const qm::Error &) {
        }
    }
}
