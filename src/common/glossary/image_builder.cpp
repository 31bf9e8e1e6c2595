/*
 * Turns a list of entries into the bytes of a glossary image. One pass flattens keys and
 * renderings into text arrays with running offsets, from which the hash table and the list of
 * entries by key length are derived. The automaton is built separately from lower-cased keys,
 * breadth first because a failure link needs the shallower nodes finished, and is then renumbered
 * depth first for storage. The writer appends the sections and fills in the header last. A size or
 * key that fails a check throws, so a caller gets a whole image or none.
 */
#include "common/glossary/image_builder.h"

#include "common/error.h"
#include "common/glossary/image.h"
#include "common/text/lower.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace qm::glossary {

using namespace image_format;

namespace {

// Keys shorter than this (in code points, after lower-casing) are left out of the matcher.
constexpr std::size_t SHORTEST_MATCHED_KEY = 4;

[[noreturn]] void too_large()
{
    throw qm::Error(QStringLiteral("术语库过大，无法生成内置数据。"));
}

std::uint32_t checked32(std::size_t n)
{
    // NONE marks an absent index in the arrays, so it is refused as well; the largest value let
    // through is 0xFFFFFFFE.
    if (n >= NONE)
        too_large();
    return std::uint32_t(n);
}

std::u32string code_points(const QString &s)
{
    std::u32string out;
    const QChar *p = s.constData();
    const qsizetype n = s.size();
    out.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        // A pair becomes one element and the extra step skips its second half; a lone surrogate
        // stays an element of its own. One letter followed by one pair is 3 units and gives a
        // length of 2.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(u, p[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

bool has_surrogates(const QString &s)
{
    // True for a lone surrogate too, although such a key may have as many code points as units.
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); });
}

// Sections are written one after the other, each starting on an 8-byte boundary.
class Writer
{
public:
    // Room for the header comes first, so that section offsets count from the start of the image;
    // finish() overwrites the zeros.
    Writer() : m_bytes(sizeof(Header), '\0') {}

    template <typename T>
    void put(Section s, const std::vector<T> &values)
    {
        // The padding belongs to no section: at 230 bytes two zeros are added, the section is
        // recorded at offset 232, and its byte count leaves them out.
        while (m_bytes.size() % 8 != 0)
            m_bytes.push_back('\0');
        m_refs[s].offset = m_bytes.size();
        m_refs[s].bytes = values.size() * sizeof(T);
        const char *p = reinterpret_cast<const char *>(values.data());
        m_bytes.insert(m_bytes.end(), p, p + m_refs[s].bytes);
    }

    QByteArray finish(std::uint32_t longest_key, std::uint32_t deepest_key)
    {
        Header h{};
        h.longest_key = longest_key;
        h.deepest_key = deepest_key;
        std::memcpy(h.magic, MAGIC, sizeof MAGIC);
        h.version = VERSION;
        h.section_count = SectionCount;
        h.size = m_bytes.size();
        std::copy(std::begin(m_refs), std::end(m_refs), std::begin(h.sections));
        // Done last, because the total size and the section places are known only after the final
        // put().
        std::memcpy(m_bytes.data(), &h, sizeof h);
        return QByteArray(m_bytes.data(), qsizetype(m_bytes.size()));
    }

private:
    std::vector<char> m_bytes;
    SectionRef m_refs[SectionCount]{};
};

// The letters are positions in the sorted alphabet, not code points. length16 is measured on the
// lower-cased key, whose length can differ from that of the stored key.
struct MatcherKey
{
    std::vector<std::uint16_t> letters;
    std::uint32_t term;
    std::uint32_t length16;
};

// The Aho-Corasick automaton over the lower-cased keys, in breadth-first node order.
struct Automaton
{
    std::vector<std::uint32_t> alphabet, first_child, fail, output;
    std::vector<std::uint16_t> label;
    std::vector<Match> matches;
};

// The stored layout: a node's children stay one block sorted by letter, but the blocks are
// placed in depth-first order, each when its parent is reached. A run of single children,
// the tail of most keys, then lies in consecutive records, and the scan that follows a key
// reads memory in order. Matches are renumbered in the same order.
void lay_out(const Automaton &a, std::vector<Node> &nodes, std::vector<Match> &matches)
{
    const std::size_t n = a.label.size();
    // id maps a breadth-first number to the stored one. The root keeps 0, so the first child block
    // starts at 1.
    std::vector<std::uint32_t> id(n, 0), stack{0};
    std::uint32_t next = 1;
    std::vector<std::uint32_t> match_id(a.matches.size(), NONE);
    std::uint32_t next_match = 0;
    nodes.assign(n, Node{});
    while (!stack.empty()) {
        const std::uint32_t u = stack.back();
        stack.pop_back();
        const std::uint32_t b = a.first_child[u], e = a.first_child[u + 1];
        Node &x = nodes[id[u]];
        x.label = a.label[u];
        x.children = std::uint16_t(e - b);
        x.first_child = e > b ? next : 0;
        for (std::uint32_t v = b; v < e; ++v)
            id[v] = next++;
        // Pushed in reverse, so that the child with the smallest letter is popped next and its own
        // block lands directly behind this one. With root children a and b at 1 and 2, the first
        // child of a gets 3, and the nodes below b follow the whole subtree of a.
        for (std::uint32_t v = e; v > b; --v)
            stack.push_back(v - 1);
        // A node that ends a key has an output of its own, while an inherited output equals that
        // of the failure node. Each match is therefore numbered once, at the node of its key.
        if (a.output[u] != NONE && (u == 0 || a.output[u] != a.output[a.fail[u]]))
            match_id[a.output[u]] = next_match++;
    }
    // This needs a second pass, since a failure link may lead to a node that the walk above
    // numbers later.
    for (std::uint32_t u = 0; u < n; ++u) {
        nodes[id[u]].fail = id[a.fail[u]];
        nodes[id[u]].output = a.output[u] == NONE ? NONE : match_id[a.output[u]];
    }
    matches.assign(a.matches.size(), Match{});
    for (std::size_t m = 0; m < a.matches.size(); ++m) {
        Match x = a.matches[m];
        x.next = x.next == NONE ? NONE : match_id[x.next];
        matches[match_id[m]] = x;
    }
}

Automaton build_automaton(const std::vector<Entry> &entries)
{
    // Lower-cased keys of four characters or more; a key met again takes the later entry.
    QHash<QString, std::uint32_t> latest;
    std::vector<QString> order;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QString low = qm::text::py_lower(entries[i].key);
        // The unit count is a cheap first test, as code points never outnumber units. The second
        // test is still needed: two surrogate pairs have 4 units but only 2 code points.
        if (low.size() < qsizetype(SHORTEST_MATCHED_KEY) || code_points(low).size() < SHORTEST_MATCHED_KEY)
            continue;
        // order holds each lower-cased key once, latest the last entry that has it: Iron at entry
        // 3 and IRON at entry 7 give one key with term 7.
        auto it = latest.find(low);
        if (it == latest.end()) {
            latest.insert(low, std::uint32_t(i));
            order.push_back(low);
        } else {
            *it = std::uint32_t(i);
        }
    }

    Automaton a;
    std::vector<std::u32string> keys;
    keys.reserve(order.size());
    for (const QString &k : order) {
        keys.push_back(code_points(k));
        a.alphabet.insert(a.alphabet.end(), keys.back().begin(), keys.back().end());
    }
    std::sort(a.alphabet.begin(), a.alphabet.end());
    a.alphabet.erase(std::unique(a.alphabet.begin(), a.alphabet.end()), a.alphabet.end());
    // Letter numbers and child counts are stored in 16 bits, which this limit guarantees to be
    // enough.
    if (a.alphabet.size() >= 0xFFFF)
        too_large();

    std::vector<MatcherKey> mk(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        mk[i].letters.reserve(keys[i].size());
        for (char32_t c : keys[i])
            mk[i].letters.push_back(std::uint16_t(
                std::lower_bound(a.alphabet.begin(), a.alphabet.end(), c) - a.alphabet.begin()));
        mk[i].term = latest.value(order[i]);
        mk[i].length16 = checked32(std::size_t(order[i].size()));
    }
    keys.clear();
    // Letters are numbered in code-point order, so this is the order of the keys themselves.
    std::sort(mk.begin(), mk.end(), [](const MatcherKey &x, const MatcherKey &y) { return x.letters < y.letters; });

    // Nodes level by level: the nodes of one depth are the distinct prefixes of that length
    // in sorted order, which puts the children of each node together, sorted by letter, and
    // in the order of their parents: breadth-first order with contiguous children.
    const std::size_t m = mk.size();
    // lcp is the number of letters a key shares with the key sorted before it, cur the node it has
    // reached so far. For iron, irony, item lcp is 0, 4, 1.
    std::vector<std::uint32_t> lcp(m, 0), cur(m, 0);
    for (std::size_t i = 1; i < m; ++i) {
        const auto &x = mk[i - 1].letters, &y = mk[i].letters;
        std::size_t k = 0;
        while (k < x.size() && k < y.size() && x[k] == y[k])
            ++k;
        lcp[i] = std::uint32_t(k);
    }
    std::vector<std::uint32_t> parent{0}, terminal{NONE};
    a.label.push_back(0);
    std::vector<std::uint32_t> active(m);
    std::iota(active.begin(), active.end(), 0u);
    for (std::uint32_t depth = 1; !active.empty(); ++depth) {
        std::vector<std::uint32_t> deeper;
        deeper.reserve(active.size());
        for (std::uint32_t i : active) {
            // A key that has parted from its predecessor by this depth needs a new node. Otherwise
            // the predecessor is at least this long, was handled just before in this round, and
            // its node is shared. With iron, irony, item, depth 1 makes one node for i, and depth
            // 2 makes r for the first two keys and t for the third.
            if (lcp[i] < depth) {
                const std::uint32_t id = checked32(parent.size());
                parent.push_back(cur[i]);
                a.label.push_back(mk[i].letters[depth - 1]);
                terminal.push_back(NONE);
                cur[i] = id;
            } else {
                cur[i] = cur[i - 1];
            }
            if (mk[i].letters.size() == depth)
                terminal[cur[i]] = i;
            else
                deeper.push_back(i);
        }
        active.swap(deeper);
    }

    const std::size_t nodes = parent.size();
    a.first_child.assign(nodes + 1, 0);
    std::vector<std::uint32_t> children(nodes, 0);
    for (std::size_t v = 1; v < nodes; ++v)
        ++children[parent[v]];
    // A node has at most one child per letter, and there are fewer than 0xFFFF letters.
    a.first_child[0] = 1;
    // The running sum works because child blocks follow each other in the order of their parents.
    // Child counts 1, 2, 1 give starts 1, 2, 4, so node 1 owns nodes 2 and 3.
    for (std::size_t u = 0; u < nodes; ++u)
        a.first_child[u + 1] = a.first_child[u] + children[u];
    a.first_child[nodes] = std::uint32_t(nodes);

    // Binary search relies on the labels of a block being sorted; a leaf has an empty range and
    // yields NONE.
    auto child = [&](std::uint32_t u, std::uint16_t letter) -> std::uint32_t {
        const auto b = a.label.begin() + a.first_child[u], e = a.label.begin() + a.first_child[u + 1];
        const auto it = std::lower_bound(b, e, letter);
        return (it != e && *it == letter) ? std::uint32_t(it - a.label.begin()) : NONE;
    };

    a.fail.assign(nodes, 0);
    a.output.assign(nodes, NONE);
    // Ascending numbers mean ascending depth, so the failure link and output of every shallower
    // node are ready when read here.
    for (std::uint32_t v = 1; v < nodes; ++v) {
        const std::uint32_t p = parent[v];
        // Children of the root keep the root as failure link; the search below would find the node
        // itself and make a link that loops.
        if (p != 0) {
            std::uint32_t f = a.fail[p];
            // Tries ever shorter suffixes of the parent until one can be extended by this letter;
            // if even the root cannot, the link stays 0. With keys abcd and bcde, the node abc
            // fails to bc, so abcd fails to bcd.
            for (;;) {
                const std::uint32_t w = child(f, a.label[v]);
                if (w != NONE) {
                    a.fail[v] = w;
                    break;
                }
                if (f == 0)
                    break;
                f = a.fail[f];
            }
        }
        const std::uint32_t inherited = a.output[a.fail[v]];
        // A key's match is chained to the one inherited, which is always shorter. With firestone
        // and stone, the match of firestone has that of stone as next. Other nodes take over the
        // inherited output, so a scan finds the first match without following failure links.
        if (terminal[v] != NONE) {
            const MatcherKey &k = mk[terminal[v]];
            a.output[v] = checked32(a.matches.size());
            a.matches.push_back({k.term, std::uint32_t(k.letters.size()), k.length16, inherited});
        } else {
            a.output[v] = inherited;
        }
    }
    return a;
}

} // namespace

// Keys are stored and hashed exactly as given; only the matcher lower-cases them. Iron and IRON
// can thus be two entries here, yet share one matcher key.
QByteArray build_image(const std::vector<Entry> &entries)
{
    const std::uint32_t n = checked32(entries.size());

    // The offset arrays begin with 0 and gain one end per item, so item i spans start[i] to
    // start[i + 1]. Entries with 2, 0 and 1 renderings give 0, 2, 2, 3.
    std::vector<std::uint32_t> key_start{0}, key_info, entry_renderings{0}, rendering_start{0};
    std::vector<char16_t> key_text, rendering_text;
    key_info.reserve(n);
    for (const Entry &e : entries) {
        const auto *k = reinterpret_cast<const char16_t *>(e.key.constData());
        key_text.insert(key_text.end(), k, k + e.key.size());
        key_start.push_back(checked32(key_text.size()));
        std::uint32_t info = checked32(code_points(e.key).size());
        // The top bit must be free in the length, because it carries the flag set below.
        if (info & WIDE_KEY)
            too_large();
        if (has_surrogates(e.key))
            info |= WIDE_KEY;
        key_info.push_back(info);
        for (const QString &r : e.renderings) {
            const auto *t = reinterpret_cast<const char16_t *>(r.constData());
            rendering_text.insert(rendering_text.end(), t, t + r.size());
            rendering_start.push_back(checked32(rendering_text.size()));
        }
        entry_renderings.push_back(checked32(rendering_start.size() - 1));
    }
    if (key_text.size() > 0x7FFFFFFF || rendering_text.size() > 0x7FFFFFFF)
        too_large();

    // The mask needs a power of two, and at least 2n + 1 slots leave more than half free, which
    // ends each probe for an absent key: 3 entries get 8 slots, none get 2.
    std::size_t slots = 2;
    while (slots < std::size_t(n) * 2 + 1)
        slots *= 2;
    std::vector<std::uint32_t> hash(checked32(slots), NONE);
    for (std::uint32_t i = 0; i < n; ++i) {
        const char16_t *k = key_text.data() + key_start[i];
        const std::size_t len = key_start[i + 1] - key_start[i];
        std::size_t h = hash_key(k, len) & (slots - 1);
        // An equal key has the same hash and nothing is ever removed, so a repeat is bound to meet
        // the first copy before a free slot.
        while (hash[h] != NONE) {
            const std::uint32_t j = hash[h];
            if (key_start[j + 1] - key_start[j] == len
                && std::equal(k, k + len, key_text.data() + key_start[j]))
                throw qm::Error(QStringLiteral("术语库中的键“%1”重复。").arg(entries[i].key));
            h = (h + 1) & (slots - 1);
        }
        hash[h] = i;
    }

    std::uint32_t longest = 0;
    for (std::uint32_t info : key_info)
        longest = std::max(longest, info & ~WIDE_KEY);
    // Counting sort by length. Counts go in one place higher, so that the running sum turns them
    // into starts: lengths 2, 1, 2 give counts 0, 0, 1, 2, then starts 0, 0, 1, 3, and by_length
    // becomes 1, 0, 2.
    std::vector<std::uint32_t> length_start(std::size_t(longest) + 2, 0), by_length(n);
    for (std::uint32_t info : key_info)
        ++length_start[(info & ~WIDE_KEY) + 1];
    std::partial_sum(length_start.begin(), length_start.end(), length_start.begin());
    {
        // A copy serves as write cursors, since length_start itself is stored. Going through the
        // entries in order keeps that order within a length.
        std::vector<std::uint32_t> fill(length_start.begin(), length_start.end() - 1);
        for (std::uint32_t i = 0; i < n; ++i)
            by_length[fill[key_info[i] & ~WIDE_KEY]++] = i;
    }

    const Automaton a = build_automaton(entries);

    Writer w;
    w.put(KeyStart, key_start);
    w.put(KeyText, key_text);
    w.put(KeyInfo, key_info);
    w.put(EntryRenderings, entry_renderings);
    w.put(RenderingStart, rendering_start);
    w.put(RenderingText, rendering_text);
    w.put(HashSlots, hash);
    w.put(LengthStart, length_start);
    w.put(ByLength, by_length);
    w.put(Alphabet, a.alphabet);
    std::vector<Node> nodes;
    std::vector<Match> matches;
    lay_out(a, nodes, matches);
    w.put(Nodes, nodes);
    w.put(Matches, matches);
    // Taken from the lower-cased matcher keys, so it can differ from longest; it stays 0 when no
    // key is long enough.
    std::uint32_t deepest = 0;
    for (const Match &m : matches)
        deepest = std::max(deepest, m.length);
    return w.finish(longest, deepest);
}

} // namespace qm::glossary
