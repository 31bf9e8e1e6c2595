/*
 * Opens a glossary image, one block of bytes holding a header and typed arrays, and reads it in
 * place. The three ways to open it share check_layout(), which verifies the header and section
 * bounds and sets the array pointers and counts; check_contents() relies on those fields and so
 * runs second, following the values inside the arrays. Any mismatch ends in damaged(), which
 * throws. The texts handed out afterwards point straight into the image's memory.
 */
#include "common/glossary/image.h"

#include "common/error.h"

#include <algorithm>
#include <cstring>

namespace qm::glossary {

using namespace image_format;

namespace {

[[noreturn]] void damaged(const char *what)
{
    throw qm::Error(QStringLiteral("内置术语库已损坏（%1），请重新构建程序。").arg(QLatin1String(what)));
}

// Returns the section as an array of exactly count elements. Offsets are multiples of 8 from an
// 8-byte aligned start, which suits the elements read here.
template <typename T>
const T *section(const std::byte *data, const Header &h, Section s, std::uint64_t count, const char *what)
{
    const SectionRef &r = h.sections[s];
    // The offset is compared with the size first, so the subtraction cannot wrap below zero.
    if (r.offset % 8 != 0 || r.offset > h.size || r.bytes > h.size - r.offset)
        damaged(what);
    // The division keeps count * sizeof(T) from overflowing. The exact comparison also refuses a
    // broken last element: 10 bytes of 4-byte elements count as 2, and 8 is not 10.
    if (count > r.bytes / sizeof(T) || r.bytes != count * sizeof(T))
        damaged(what);
    return reinterpret_cast<const T *>(data + r.offset);
}

std::uint64_t count_of(const Header &h, Section s, std::size_t element)
{
    return h.sections[s].bytes / element;
}

// An offset array: starts at 0, never decreases, ends at the size of what it indexes.
void check_offsets(const std::uint32_t *a, std::uint64_t n, std::uint64_t end, const char *what)
{
    // n must be at least 1. Items of lengths 3, 0 and 2 give the offsets 0, 3, 3, 5 with end 5, so
    // equal neighbours are allowed and mean an empty item.
    if (a[0] != 0 || a[n - 1] != end)
        damaged(what);
    for (std::uint64_t i = 1; i < n; ++i)
        if (a[i] < a[i - 1])
            damaged(what);
}

} // namespace

// Checks the layout alone, in a time that does not grow with the glossary. Nothing is copied: the
// bytes must outlive the image.
std::shared_ptr<const Image> Image::open_builtin(std::span<const std::byte> bytes)
{
    std::shared_ptr<Image> image(new Image);
    image->check_layout(bytes.data(), bytes.size());
    return image;
}

// Reads the bytes in place like open_builtin(), so they must outlive the image, but checks the
// array contents as well.
std::shared_ptr<const Image> Image::open_static(std::span<const std::byte> bytes)
{
    std::shared_ptr<Image> image(new Image);
    image->check_layout(bytes.data(), bytes.size());
    image->check_contents();
    return image;
}

std::shared_ptr<const Image> Image::open(QByteArray bytes)
{
    std::shared_ptr<Image> image(new Image);
    // Copy into 8-byte aligned storage: the arrays are read in place.
    const std::size_t words = (std::size_t(bytes.size()) + 7) / 8;
    // Rounded up to whole words, 17 bytes taking 3; an empty input still gets one word and is then
    // refused for lacking a header.
    image->m_owned.reset(new std::uint64_t[words ? words : 1]());
    std::memcpy(image->m_owned.get(), bytes.constData(), std::size_t(bytes.size()));
    // The true size is passed, not the rounded one, because the header's size must equal it.
    image->check_layout(reinterpret_cast<const std::byte *>(image->m_owned.get()), std::size_t(bytes.size()));
    image->check_contents();
    return image;
}

void Image::check_layout(const std::byte *data, std::size_t size)
{
    if (size < sizeof(Header) || reinterpret_cast<std::uintptr_t>(data) % 8 != 0)
        damaged("header");
    const Header &h = *reinterpret_cast<const Header *>(data);
    if (std::memcmp(h.magic, MAGIC, sizeof MAGIC) != 0 || h.version != VERSION
        || h.section_count != SectionCount || h.size != size)
        damaged("header");

    // Counts follow from the section sizes; every one must fit 32 bits with room for NONE.
    const std::uint64_t key_starts = count_of(h, KeyStart, 4);
    const std::uint64_t rendering_starts = count_of(h, RenderingStart, 4);
    const std::uint64_t nodes = count_of(h, Nodes, sizeof(Node));
    const std::uint64_t matches = count_of(h, Matches, sizeof(Match));
    const std::uint64_t letters = count_of(h, Alphabet, 4);
    const std::uint64_t slots = count_of(h, HashSlots, 4);
    const std::uint64_t length_starts = count_of(h, LengthStart, 4);
    // The offset arrays hold one element more than the items they describe, hence at least 1 here
    // and the subtractions below. Letters stay under 0xFFFF because the matcher keeps them in 16
    // bits and uses that value for "no letter".
    if (key_starts < 1 || key_starts >= NONE || rendering_starts < 1 || rendering_starts >= NONE
        || nodes < 1 || nodes >= NONE || matches >= NONE || letters >= 0xFFFF || slots >= NONE
        || length_starts < 2 || length_starts >= NONE)
        damaged("counts");
    const std::uint64_t entries = key_starts - 1;
    const std::uint64_t renderings = rendering_starts - 1;

    // Passing entries as the count for several sections ties them together: one that is longer or
    // shorter than the key array implies is refused.
    m_key_start = section<std::uint32_t>(data, h, KeyStart, entries + 1, "keys");
    m_key_text = section<char16_t>(data, h, KeyText, count_of(h, KeyText, 2), "keys");
    m_key_info = section<std::uint32_t>(data, h, KeyInfo, entries, "keys");
    m_entry_renderings = section<std::uint32_t>(data, h, EntryRenderings, entries + 1, "renderings");
    m_rendering_start = section<std::uint32_t>(data, h, RenderingStart, renderings + 1, "renderings");
    m_rendering_text = section<char16_t>(data, h, RenderingText, count_of(h, RenderingText, 2), "renderings");
    m_hash = section<std::uint32_t>(data, h, HashSlots, slots, "index");
    m_length_start = section<std::uint32_t>(data, h, LengthStart, length_starts, "lengths");
    m_by_length = section<std::uint32_t>(data, h, ByLength, entries, "lengths");
    m_alphabet = section<std::uint32_t>(data, h, Alphabet, letters, "matcher");
    m_node = section<Node>(data, h, Nodes, nodes, "matcher");
    m_match = section<Match>(data, h, Matches, matches, "matcher");

    const std::uint64_t key_units = count_of(h, KeyText, 2);
    const std::uint64_t rendering_units = count_of(h, RenderingText, 2);
    // key() and rendering() pass lengths to QString as int.
    if (key_units > 0x7FFFFFFF || rendering_units > 0x7FFFFFFF)
        damaged("counts");
    // Fuzzy lookup reads the elements l and l + 1 for each length l from 0 to the longest: a
    // longest key of 3 needs the indices 0 to 4, five elements.
    if (length_starts != std::uint64_t(h.longest_key) + 2)
        damaged("lengths");
    // The hash index needs a free slot so that every probe ends.
    if (slots == 0 || (slots & (slots - 1)) != 0 || slots <= entries)
        damaged("index");
    // The root stands for the empty prefix, so its failure link can only lead to itself.
    if (m_node[0].fail != 0)
        damaged("matcher");

    m_entries = std::uint32_t(entries);
    m_renderings = std::uint32_t(renderings);
    m_nodes = std::uint32_t(nodes);
    m_matches = std::uint32_t(matches);
    m_letters = std::uint32_t(letters);
    m_hash_slots = std::uint32_t(slots);
    m_longest_key = h.longest_key;
    m_deepest_key = h.deepest_key;
    m_key_units = key_units;
    m_rendering_units = rendering_units;
}

void Image::check_contents() const
{
    // Widened to 64 bits so that sums such as entries + 1 cannot wrap.
    const std::uint64_t entries = m_entries, renderings = m_renderings, nodes = m_nodes;
    const std::uint64_t matches = m_matches, letters = m_letters, slots = m_hash_slots;
    const std::uint64_t length_starts = std::uint64_t(m_longest_key) + 2;
    // These come before the loop below, which subtracts neighbouring offsets and would wrap if
    // they decreased.
    check_offsets(m_key_start, entries + 1, m_key_units, "keys");
    check_offsets(m_entry_renderings, entries + 1, renderings, "renderings");
    check_offsets(m_rendering_start, renderings + 1, m_rendering_units, "renderings");

    // Key lengths in code points never exceed the UTF-16 length; the longest sets LengthStart.
    std::uint32_t longest = 0;
    for (std::uint64_t i = 0; i < entries; ++i) {
        // The flag shares the word with the length and has to be masked off. A letter followed by
        // one surrogate pair has length 2 in 3 UTF-16 units.
        const std::uint32_t length = m_key_info[i] & ~WIDE_KEY;
        if (length > m_key_start[i + 1] - m_key_start[i])
            damaged("keys");
        if (length > longest)
            longest = length;
    }
    if (longest != m_longest_key)
        damaged("lengths");
    check_offsets(m_length_start, length_starts, entries, "lengths");
    for (std::uint64_t i = 0; i < entries; ++i)
        if (m_by_length[i] >= entries)
            damaged("lengths");

    // NONE marks a free slot; any other value is an entry's index.
    for (std::uint64_t i = 0; i < slots; ++i)
        if (m_hash[i] != NONE && m_hash[i] >= entries)
            damaged("index");

    // Strictly ascending, without duplicates, because the matcher finds letters by binary search.
    // The last one is then the largest, so a single test covers the Unicode limit for all.
    for (std::uint64_t i = 1; i < letters; ++i)
        if (m_alphabet[i] <= m_alphabet[i - 1])
            damaged("matcher");
    if (letters > 0 && m_alphabet[letters - 1] > 0x10FFFF)
        damaged("matcher");

    // The trie, in one pass: the children of a node lie after it and inside the array,
    // letters are in the alphabet, links and outputs point inside their arrays. Whether the
    // failure links all lead towards the root is not worth a second, random-access pass: the
    // scan itself never follows more of them than the deepest key is long.
    for (std::uint64_t u = 0; u < nodes; ++u) {
        const Node &x = m_node[u];
        // Written without a sum that could overflow: with 10 nodes and first_child 8, 2 children
        // fit and 3 are refused.
        if (x.children > 0 && (x.first_child <= u || x.first_child > nodes || x.children > nodes - x.first_child))
            damaged("matcher");
        // The root is reached by no letter, so its label is not checked.
        if ((u > 0 && x.label >= letters) || x.fail >= nodes || (x.output != NONE && x.output >= matches))
            damaged("matcher");
    }
    // Along a chain of matches the keys get shorter, so every chain ends.
    std::uint32_t deepest = 0;
    for (std::uint64_t m = 0; m < matches; ++m) {
        const Match &x = m_match[m];
        // The range test on next must come before the read of m_match[x.next]. The scan also
        // relies on shrinking lengths, for instance 7, 5, 4, to leave a chain early once its list
        // of hits is full.
        if (x.term >= entries || x.length == 0 || x.length16 < x.length
            || (x.next != NONE && (x.next >= matches || m_match[x.next].length >= x.length)))
            damaged("matcher");
        deepest = std::max(deepest, x.length);
    }
    // ACA::step() limits its walk along failure links by this depth; too small a value would send
    // it back to the root too soon.
    if (deepest != m_deepest_key)
        damaged("matcher");
}

// No copy is made: the text, and any QString still sharing its data, is valid only while the
// image's memory is. The entry is not range-checked. With offsets 0, 5, 9, entry 1 starts at 5 and
// has 4 units.
QString Image::key(std::uint32_t entry) const
{
    const std::uint32_t begin = m_key_start[entry];
    return QString::fromRawData(reinterpret_cast<const QChar *>(m_key_text + begin),
                                int(m_key_start[entry + 1] - begin));
}

// index counts renderings across the whole glossary, not within an entry; those of entry e run
// from m_entry_renderings[e] up to, but not including, m_entry_renderings[e + 1]. The lifetime
// rule of key() applies here too.
QString Image::rendering(std::uint32_t index) const
{
    const std::uint32_t begin = m_rendering_start[index];
    return QString::fromRawData(reinterpret_cast<const QChar *>(m_rendering_text + begin),
                                int(m_rendering_start[index + 1] - begin));
}

} // namespace qm::glossary
