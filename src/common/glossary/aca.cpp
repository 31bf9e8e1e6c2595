#include "common/glossary/aca.h"

#include "common/glossary/image.h"
#include "common/text/lower.h"

#include <algorithm>

namespace qm::glossary {

using namespace image_format;

namespace {

constexpr std::uint16_t NO_LETTER = 0xFFFF;

// Children of a node are few but for the shallow nodes: scan short runs, search long ones.
constexpr std::uint32_t LINEAR_CHILDREN = 8;

struct RawHit
{
    std::uint32_t match;
    std::uint32_t end;   // code-point index of the last character
    std::uint32_t end16; // UTF-16 index just past the occurrence
};

} // namespace

ACA::ACA() : ACA(TERMS()) {}

ACA::ACA(const Terms &terms)
    : m_terms(&terms), m_deepest(terms.image().deepest_key()), m_bmp_letter(0x10000, NO_LETTER)
{
    const Image &img = terms.image();
    for (std::uint32_t l = 0; l < img.letters() && img.alphabet()[l] < 0x10000; ++l)
        m_bmp_letter[img.alphabet()[l]] = std::uint16_t(l);
    m_root.assign(img.letters(), 0);
    const Node &root = img.node()[0];
    for (std::uint32_t v = root.first_child; v < root.first_child + std::uint32_t(root.children); ++v)
        m_root[img.node()[v].label] = v;
    m_keys = std::make_unique<LazySlots<QString>>(img.matches());
}

ACA::~ACA() = default;

qsizetype ACA::key_count() const
{
    return m_terms->image().matches();
}

qsizetype ACA::node_count() const
{
    return m_terms->image().nodes();
}

std::uint32_t ACA::letter_of(char32_t cp) const
{
    if (cp < 0x10000)
        return m_bmp_letter[cp];
    const Image &img = m_terms->image();
    const std::uint32_t *b = img.alphabet(), *e = b + img.letters();
    const std::uint32_t *it = std::lower_bound(b, e, std::uint32_t(cp));
    return (it != e && *it == cp) ? std::uint32_t(it - b) : NO_LETTER;
}

std::uint32_t ACA::step(std::uint32_t state, std::uint32_t letter) const
{
    const Node *node = m_terms->image().node();
    // Each failure link leads one level up at least, so a walk ends at the root within the
    // depth of the deepest key; only a damaged image could need more, and gets the root.
    for (std::uint32_t links = 0;; ++links) {
        if (state == 0 || links > m_deepest)
            return m_root[letter];
        const Node &x = node[state];
        const Node *b = node + x.first_child, *e = b + x.children;
        if (x.children <= LINEAR_CHILDREN) {
            for (; b < e; ++b)
                if (b->label == letter)
                    return std::uint32_t(b - node);
        } else {
            // Binary search by hand: stays inside the block even if a damaged image left
            // the letters unsorted.
            while (b < e) {
                const Node *mid = b + (e - b) / 2;
                if (mid->label < letter)
                    b = mid + 1;
                else
                    e = mid;
            }
            if (b < node + x.first_child + x.children && b->label == letter)
                return std::uint32_t(b - node);
        }
        state = x.fail;
    }
}

std::vector<Hit> ACA::find(const QString &text) const
{
    if (text.isEmpty() || m_terms->image().matches() == 0)
        return {};
    // Most texts lower-case one character at a time; only a capital sigma or a capital that
    // grows needs the whole text, and then the lowered copy is scanned instead.
    const QChar *s = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 0x80 && !QChar::isSurrogate(u) && qm::text::py_lower_char(u) == 0)
            return scan<false>(qm::text::py_lower(text));
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            if (qm::text::py_lower_char(QChar::surrogateToUcs4(u, s[i + 1].unicode())) == 0)
                return scan<false>(qm::text::py_lower(text));
            ++i;
        }
    }
    return scan<true>(text);
}

template <bool LowerOnTheWay>
std::vector<Hit> ACA::scan(const QString &text) const
{
    std::vector<Hit> hits;
    const Image &img = m_terms->image();
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    const Node *node = img.node();
    const Match *match = img.match();

    // The best MAX_HITS so far, longest first; a later hit goes after the ones as long as it,
    // which keeps the scan's order among equal lengths.
    RawHit best[MAX_HITS];
    int kept = 0;
    std::uint32_t state = 0, pos = 0;
    for (qsizetype i = 0; i < n; ++pos) {
        char32_t cp = s[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), s[i + 1].unicode());
            i += 2;
        } else {
            i += 1;
        }
        if constexpr (LowerOnTheWay) {
            if (!QChar::isSurrogate(cp))
                cp = qm::text::py_lower_char(cp);
        }
        const std::uint32_t letter = letter_of(cp);
        state = letter == NO_LETTER ? 0 : step(state, letter);
        // The next step reads this state's children: start loading them now.
        __builtin_prefetch(node + node[state].first_child);
        for (std::uint32_t m = node[state].output; m != NONE; m = match[m].next) {
            const std::uint32_t length = match[m].length;
            // The chain runs from the longest key to shorter ones: the rest cannot enter.
            if (kept == MAX_HITS && match[best[MAX_HITS - 1].match].length >= length)
                break;
            int at = kept < MAX_HITS ? kept++ : MAX_HITS - 1;
            while (at > 0 && match[best[at - 1].match].length < length) {
                best[at] = best[at - 1];
                --at;
            }
            best[at] = {m, pos, std::uint32_t(i)};
        }
    }

    hits.reserve(std::size_t(kept));
    for (int k = 0; k < kept; ++k) {
        const Match &m = match[best[k].match];
        Hit h;
        h.end = best[k].end;
        if (const QString *key = m_keys->get(best[k].match)) {
            h.key = *key;
        } else {
            // A copy of the characters, never text.mid(): for a hit that spans the whole text
            // that would share the caller's buffer, which may be lent raw data, and the key
            // outlives this call in the cache.
            const qsizetype from = std::max<qsizetype>(0, qsizetype(best[k].end16) - qsizetype(m.length16));
            QString spelled(text.constData() + from, int(qsizetype(best[k].end16) - from));
            if constexpr (LowerOnTheWay)
                spelled = qm::text::py_lower(spelled);
            h.key = *m_keys->publish(best[k].match, std::make_unique<QString>(std::move(spelled)));
        }
        h.term = m.term;
        h.renderings = m_terms->renderings(m.term);
        hits.push_back(std::move(h));
    }
    return hits;
}

void init_global_aca()
{
    global_aca();
}

const ACA &global_aca()
{
    static const ACA aca;
    return aca;
}

} // namespace qm::glossary
