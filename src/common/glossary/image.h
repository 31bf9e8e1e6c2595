// The glossary image: one flat block of little-endian 32-bit arrays made at build time
// (tools/glossary) and read in place at run time. It holds the entries as UTF-16 text with
// offsets, a hash index for exact lookup, the keys grouped by length for the fuzzy lookup,
// and the finished Aho-Corasick automaton of the term matcher. open() checks every offset
// and link once, so that the readers may index the arrays without further checks and no
// damaged image can make them read out of bounds; the readers bound their own walks. The image
// linked into the program was checked so by the build step that made it and is part of the
// program like its code: at start-up only its header and section layout are checked.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace qm::glossary {

namespace image_format {

constexpr char MAGIC[8] = {'Q', 'M', 'G', 'L', 'O', 'S', 'S', '1'};
constexpr std::uint32_t VERSION = 2;
constexpr std::uint32_t NONE = 0xFFFFFFFFu;
// Set in KeyInfo when a key holds surrogate code units (characters outside the BMP).
constexpr std::uint32_t WIDE_KEY = 0x80000000u;

enum Section : std::uint32_t {
    KeyStart,        // u32[entries + 1]: offset of each key in KeyText
    KeyText,         // u16[]: the keys, one after the other
    KeyInfo,         // u32[entries]: key length in code points, | WIDE_KEY
    EntryRenderings, // u32[entries + 1]: first rendering of each entry
    RenderingStart,  // u32[renderings + 1]: offset of each rendering in RenderingText
    RenderingText,   // u16[]
    HashSlots,       // u32[power of two]: entry index or NONE, linear probing
    LengthStart,     // u32[longest key + 2]: where each key length begins in ByLength
    ByLength,        // u32[entries]: entry indices by key length, then stored order
    Alphabet,        // u32[letters]: the code points of the matcher's keys, ascending
    Nodes,           // Node[nodes]: the trie, the root first, child blocks in depth-first order
    Matches,         // Match[matches]: one per distinct key
    SectionCount
};

struct SectionRef
{
    std::uint64_t offset;
    std::uint64_t bytes;
};

struct Header
{
    char magic[8];
    std::uint32_t version;
    std::uint32_t section_count;
    std::uint64_t size;
    SectionRef sections[SectionCount];
    std::uint32_t longest_key; // code points of the longest key
    std::uint32_t deepest_key; // code points of the longest matcher key
};

// One trie node; everything a step of the scan needs sits in one 16-byte record, and the
// children of a node are consecutive records sorted by letter.
struct Node
{
    std::uint32_t first_child;
    std::uint32_t fail;     // failure link, to a shallower node
    std::uint32_t output;   // first match that ends in this state, or NONE
    std::uint16_t label;    // letter (index into Alphabet) on the edge into this node
    std::uint16_t children; // number of children
};
static_assert(sizeof(Node) == 16);

struct Match
{
    std::uint32_t term;     // entry whose renderings the key carries
    std::uint32_t length;   // key length in code points
    std::uint32_t length16; // key length in UTF-16 units
    std::uint32_t next;     // next shorter match along the failure chain, or NONE
};

// FNV-1a over the UTF-16 units of a key; the builder and the readers share it.
inline std::uint32_t hash_key(const char16_t *s, std::size_t n)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= s[i];
        h *= 0x100000001b3ull;
    }
    return std::uint32_t(h ^ (h >> 32));
}

} // namespace image_format

class Image
{
public:
    // The image linked into the program: a view of its bytes, its header and section layout
    // checked (the contents were checked when the build made it).
    static std::shared_ptr<const Image> open_builtin(std::span<const std::byte> bytes);
    // A fully checked view of bytes that stay valid for the whole run.
    static std::shared_ptr<const Image> open_static(std::span<const std::byte> bytes);
    // A checked image that owns its bytes (images made at run time, tests).
    static std::shared_ptr<const Image> open(QByteArray bytes);

    std::uint32_t entries() const { return m_entries; }
    std::uint32_t renderings() const { return m_renderings; }
    std::uint32_t nodes() const { return m_nodes; }
    std::uint32_t matches() const { return m_matches; }
    std::uint32_t letters() const { return m_letters; }
    std::uint32_t hash_slots() const { return m_hash_slots; }
    std::uint32_t longest_key() const { return m_longest_key; }
    // Code points of the longest key in the matcher: no node of an intact trie lies deeper.
    std::uint32_t deepest_key() const { return m_deepest_key; }

    const std::uint32_t *key_start() const { return m_key_start; }
    const char16_t *key_text() const { return m_key_text; }
    const std::uint32_t *key_info() const { return m_key_info; }
    const std::uint32_t *entry_renderings() const { return m_entry_renderings; }
    const std::uint32_t *rendering_start() const { return m_rendering_start; }
    const char16_t *rendering_text() const { return m_rendering_text; }
    const std::uint32_t *hash() const { return m_hash; }
    const std::uint32_t *length_start() const { return m_length_start; }
    const std::uint32_t *by_length() const { return m_by_length; }
    const std::uint32_t *alphabet() const { return m_alphabet; }
    const image_format::Node *node() const { return m_node; }
    const image_format::Match *match() const { return m_match; }

    // Texts that point into the image (no copy).
    QString key(std::uint32_t entry) const;
    QString rendering(std::uint32_t index) const;

private:
    Image() = default;
    // The header, the section layout and what follows from them alone; fills the members.
    void check_layout(const std::byte *data, std::size_t size);
    // Every offset, index and link of the arrays.
    void check_contents() const;

    std::unique_ptr<std::uint64_t[]> m_owned;
    std::uint32_t m_entries = 0, m_renderings = 0, m_nodes = 0, m_matches = 0, m_letters = 0;
    std::uint32_t m_hash_slots = 0, m_longest_key = 0, m_deepest_key = 0;
    std::uint64_t m_key_units = 0, m_rendering_units = 0;
    const std::uint32_t *m_key_start = nullptr;
    const char16_t *m_key_text = nullptr;
    const std::uint32_t *m_key_info = nullptr;
    const std::uint32_t *m_entry_renderings = nullptr;
    const std::uint32_t *m_rendering_start = nullptr;
    const char16_t *m_rendering_text = nullptr;
    const std::uint32_t *m_hash = nullptr;
    const std::uint32_t *m_length_start = nullptr;
    const std::uint32_t *m_by_length = nullptr;
    const std::uint32_t *m_alphabet = nullptr;
    const image_format::Node *m_node = nullptr;
    const image_format::Match *m_match = nullptr;
};

} // namespace qm::glossary
