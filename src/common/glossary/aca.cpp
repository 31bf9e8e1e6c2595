#include "common/glossary/aca.h"

#include "common/glossary/image.h"
#include "common/text/lower.h"

#include <QVarLengthArray>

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

ACA::ACA(const Terms &terms) : m_terms(&terms), m_bmp_letter(0x10000, NO_LETTER)
{
    const Image &img = terms.image();
    for (std::uint32_t l = 0; l < img.letters() && img.alphabet()[l] < 0x10000; ++l)
        m_bmp_letter[img.alphabet()[l]] = std::uint16_t(l);
    m_root.assign(img.letters(), 0);
    for (std::uint32_t v = img.first_child()[0]; v < img.first_child()[1]; ++v)
        m_root[img.label()[v]] = v;
}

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
    const Image &img = m_terms->image();
    const std::uint32_t *first_child = img.first_child();
    const std::uint16_t *label = img.label();
    for (;;) {
        if (state == 0)
            return m_root[letter];
        std::uint32_t b = first_child[state];
        const std::uint32_t e = first_child[state + 1];
        if (e - b <= LINEAR_CHILDREN) {
            for (; b < e; ++b)
                if (label[b] == letter)
                    return b;
        } else {
            const std::uint16_t *it = std::lower_bound(label + b, label + e, std::uint16_t(letter));
            if (it != label + e && *it == letter)
                return std::uint32_t(it - label);
        }
        state = img.fail()[state];
    }
}

std::vector<Hit> ACA::find(const QString &text) const
{
    std::vector<Hit> hits;
    const Image &img = m_terms->image();
    if (text.isEmpty() || img.matches() == 0)
        return hits;

    const QString low = qm::text::py_lower(text);
    const QChar *s = low.constData();
    const qsizetype n = low.size();
    const std::uint32_t *output = img.output();
    const Match *match = img.match();

    QVarLengthArray<RawHit, 32> raw;
    std::uint32_t state = 0, pos = 0;
    for (qsizetype i = 0; i < n; ++pos) {
        char32_t cp = s[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), s[i + 1].unicode());
            i += 2;
        } else {
            i += 1;
        }
        const std::uint32_t letter = letter_of(cp);
        state = letter == NO_LETTER ? 0 : step(state, letter);
        for (std::uint32_t m = output[state]; m != NONE; m = match[m].next)
            raw.append({m, pos, std::uint32_t(i)});
    }
    if (raw.isEmpty())
        return hits;

    std::stable_sort(raw.begin(), raw.end(), [match](const RawHit &a, const RawHit &b) {
        return match[a.match].length > match[b.match].length;
    });
    const int kept = std::min<int>(raw.size(), MAX_HITS);
    hits.reserve(std::size_t(kept));
    for (int k = 0; k < kept; ++k) {
        const Match &m = match[raw[k].match];
        Hit h;
        h.end = raw[k].end;
        h.key = low.mid(qsizetype(raw[k].end16) - qsizetype(m.length16), qsizetype(m.length16));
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
