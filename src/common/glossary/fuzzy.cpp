#include "common/glossary/fuzzy.h"

#include "common/glossary/image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace qm::glossary {

using namespace image_format;

namespace {

// difflib treats characters of a second text of 200 or more as junk when they are "popular"
// (more than 1% of it, plus one); they then never start a block but may extend one.
constexpr std::size_t AUTOJUNK_LENGTH = 200;

std::u32string code_points(const char16_t *s, std::size_t n)
{
    std::u32string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            out.push_back(QChar::surrogateToUcs4(s[i], s[i + 1]));
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Matching characters of difflib's SequenceMatcher(None, a, b), with b's popular set given.
class BlockMatcher
{
public:
    BlockMatcher(std::u32string_view b, const std::unordered_set<char32_t> *popular)
        : m_b(b), m_popular(popular && !popular->empty() ? popular : nullptr), m_prev(b.size() + 1),
          m_cur(b.size() + 1)
    {
    }

    int matches(std::u32string_view a)
    {
        m_a = a;
        int total = 0;
        struct Range
        {
            std::size_t alo, ahi, blo, bhi;
        };
        std::vector<Range> queue{{0, a.size(), 0, m_b.size()}};
        while (!queue.empty()) {
            const Range r = queue.back();
            queue.pop_back();
            std::size_t i, j, k;
            longest(r.alo, r.ahi, r.blo, r.bhi, i, j, k);
            if (k == 0)
                continue;
            total += int(k);
            if (r.alo < i && r.blo < j)
                queue.push_back({r.alo, i, r.blo, j});
            if (i + k < r.ahi && j + k < r.bhi)
                queue.push_back({i + k, r.ahi, j + k, r.bhi});
        }
        return total;
    }

private:
    bool popular(char32_t c) const { return m_popular && m_popular->count(c) != 0; }

    // The longest common block of a[alo:ahi] and b[blo:bhi]; of equally long ones the one
    // that starts earliest in a, then earliest in b.
    void longest(std::size_t alo, std::size_t ahi, std::size_t blo, std::size_t bhi,
                 std::size_t &besti, std::size_t &bestj, std::size_t &bestk)
    {
        besti = alo;
        bestj = blo;
        bestk = 0;
        // m_prev[j + 1] is the length of the common run that ends at a[i-1], b[j].
        std::fill(m_prev.begin() + blo, m_prev.begin() + bhi + 1, 0);
        for (std::size_t i = alo; i < ahi; ++i) {
            const char32_t c = m_a[i];
            m_cur[blo] = 0;
            for (std::size_t j = blo; j < bhi; ++j) {
                if (m_b[j] == c && !popular(c)) {
                    const std::uint32_t k = m_prev[j] + 1;
                    m_cur[j + 1] = k;
                    if (k > bestk) {
                        besti = i + 1 - k;
                        bestj = j + 1 - k;
                        bestk = k;
                    }
                } else {
                    m_cur[j + 1] = 0;
                }
            }
            m_prev.swap(m_cur);
        }
        // Popular characters take no part in the search above but may widen the block.
        if (m_popular) {
            while (besti > alo && bestj > blo && m_a[besti - 1] == m_b[bestj - 1]) {
                --besti;
                --bestj;
                ++bestk;
            }
            while (besti + bestk < ahi && bestj + bestk < bhi && m_a[besti + bestk] == m_b[bestj + bestk])
                ++bestk;
        }
    }

    std::u32string_view m_a, m_b;
    const std::unordered_set<char32_t> *m_popular;
    std::vector<std::uint32_t> m_prev, m_cur;
};

std::unordered_set<char32_t> popular_of(std::u32string_view b)
{
    std::unordered_set<char32_t> out;
    if (b.size() < AUTOJUNK_LENGTH)
        return out;
    std::unordered_map<char32_t, std::size_t> count;
    for (char32_t c : b)
        ++count[c];
    const std::size_t limit = b.size() / 100 + 1;
    for (const auto &[c, n] : count)
        if (n > limit)
            out.insert(c);
    return out;
}

// A candidate's score as the fraction M/T (an empty pair counts as 1/2, ratio 1).
struct Score
{
    std::uint64_t m, t;
};

// a ranks before b: higher ratio, then earlier entry.
bool before(Score a, std::uint32_t ai, Score b, std::uint32_t bi)
{
    const std::uint64_t l = a.m * b.t, r = b.m * a.t;
    return l != r ? l > r : ai < bi;
}

struct Candidate
{
    Score score;
    std::uint32_t index;
    int matches, total;
};

} // namespace

int matching_characters(std::u32string_view a, std::u32string_view b)
{
    const std::unordered_set<char32_t> popular = popular_of(b);
    BlockMatcher matcher(b, &popular);
    return matcher.matches(a);
}

std::vector<SimilarTerm> find_similar_terms(const QString &term, const Terms &terms)
{
    const Image &img = terms.image();
    const std::u32string b = code_points(reinterpret_cast<const char16_t *>(term.constData()),
                                         std::size_t(term.size()));
    const std::uint64_t lb = b.size();
    const std::unordered_set<char32_t> popular = popular_of(b);
    BlockMatcher matcher(b, &popular);

    // Characters of the term that a key without surrogates can share: counts per BMP unit.
    std::unique_ptr<std::uint16_t[]> avail(new std::uint16_t[0x10000]());
    for (char32_t c : b)
        if (c < 0x10000 && avail[c] < 0xFFFF)
            ++avail[c];
    std::vector<char16_t> taken;

    // The best candidates so far, worst first (a heap on "before").
    std::vector<Candidate> best;
    auto ranks_before = [](const Candidate &x, const Candidate &y) { return before(x.score, x.index, y.score, y.index); };
    auto offer = [&](std::uint32_t e, std::uint64_t m, std::uint64_t t) {
        const Score score = t == 0 ? Score{1, 2} : Score{m, t};
        if (t != 0 && 10 * m < 3 * t)
            return;
        if (best.size() == MAX_SIMILAR_TERMS) {
            if (!before(score, e, best.front().score, best.front().index))
                return;
            std::pop_heap(best.begin(), best.end(), ranks_before);
            best.pop_back();
        }
        best.push_back({score, e, int(m), int(t)});
        std::push_heap(best.begin(), best.end(), ranks_before);
    };
    // The least M with which a key of t characters in all can still make the list: for an
    // entry before the list's worst one (which it beats on an equal ratio) and after it.
    struct Need
    {
        std::uint64_t earlier, later;
    };
    auto need_for = [&](std::uint64_t t) {
        const std::uint64_t cutoff = (3 * t + 9) / 10;
        if (best.size() < MAX_SIMILAR_TERMS)
            return Need{cutoff, cutoff};
        const Score w = best.front().score;
        const std::uint64_t q = w.m * t / w.t, r = w.m * t % w.t;
        return Need{std::max(cutoff, r == 0 ? q : q + 1), std::max(cutoff, q + 1)};
    };

    // Key lengths in order of their length bound 2*min(la, lb)/(la + lb), best first, so
    // that the list fills with good candidates early and the bounds prune the rest.
    const std::uint32_t longest = img.longest_key();
    std::vector<std::uint32_t> lengths(longest + 1);
    for (std::uint32_t l = 0; l <= longest; ++l)
        lengths[l] = l;
    auto bound_of = [lb](std::uint64_t la) { return Score{std::min(la, lb), la + lb}; };
    std::stable_sort(lengths.begin(), lengths.end(), [&](std::uint32_t x, std::uint32_t y) {
        const Score sx = bound_of(x), sy = bound_of(y);
        if (sx.t == 0 || sy.t == 0)
            return sx.t == 0 && sy.t != 0;
        return sx.m * sy.t > sy.m * sx.t;
    });

    const std::uint32_t *key_start = img.key_start();
    const char16_t *key_text = img.key_text();
    for (std::uint32_t la : lengths) {
        const std::uint32_t first = img.length_start()[la], last = img.length_start()[la + 1];
        if (first == last)
            continue;
        const std::uint64_t t = la + lb;
        if (t == 0) {
            // Two empty texts: ratio 1.
            for (std::uint32_t p = first; p < last; ++p)
                offer(img.by_length()[p], 0, 0);
            continue;
        }
        const std::uint64_t length_bound = std::min<std::uint64_t>(la, lb);
        Need need = need_for(t);
        if (length_bound < need.earlier)
            continue;
        for (std::uint32_t p = first; p < last; ++p) {
            const std::uint32_t e = img.by_length()[p];
            const std::uint64_t needed =
                best.size() == MAX_SIMILAR_TERMS && e > best.front().index ? need.later : need.earlier;
            if (length_bound < needed)
                continue;
            const char16_t *k = key_text + key_start[e];
            const std::size_t n = key_start[e + 1] - key_start[e];
            if (!(img.key_info()[e] & WIDE_KEY)) {
                // Shared characters (with repetitions) bound M: give up on the key as soon as
                // more of its characters found no partner than it can afford.
                if (n < needed)
                    continue;
                const std::size_t affordable = n - needed;
                std::size_t misses = 0;
                taken.clear();
                for (std::size_t i = 0; i < n && misses <= affordable; ++i) {
                    const char16_t c = k[i];
                    if (avail[c] != 0) {
                        --avail[c];
                        taken.push_back(c);
                    } else {
                        ++misses;
                    }
                }
                for (char16_t c : taken)
                    ++avail[c];
                if (misses > affordable)
                    continue;
                const std::u32string a(k, k + n);
                offer(e, std::uint64_t(matcher.matches(a)), t);
            } else {
                const std::u32string a = code_points(k, n);
                offer(e, std::uint64_t(matcher.matches(a)), std::uint64_t(a.size()) + lb);
            }
            need = need_for(t);
        }
    }

    std::sort(best.begin(), best.end(), ranks_before);
    std::vector<SimilarTerm> out;
    out.reserve(best.size());
    for (const Candidate &c : best)
        out.push_back({terms.key(c.index), terms.renderings(c.index), c.index, c.matches, c.total});
    return out;
}

} // namespace qm::glossary
