/*
 * Encodes the source once, then extends the output one token per step, feeding the last tokens and
 * a decoder cache back into the network. With one beam the highest logit wins; otherwise several
 * partial outputs compete by summed log-probability, and ended ones are ranked by a
 * length-normalised score. Both paths share the rules that ban or force tokens and check the
 * deadline before each step. Cache rows must stay in the same order as the running beams.
 */
#include "common/translate/local/sequence_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm::translate::local {

namespace {

// Negative infinity loses to any finite score, and beam search skips it outright because it is not
// finite.
constexpr float kBanned = -std::numeric_limits<float>::infinity();

void fail_if_expired(const Deadline &deadline)
{
    if (deadline.expired())
        fail_timeout();
}

// With no end ids configured nothing matches, so decoding runs on to the length limit.
bool is_eos(const GenerationSettings &s, int token)
{
    return std::find(s.eos_ids.begin(), s.eos_ids.end(), token) != s.eos_ids.end();
}

// Bans tokens in one row of scores given the tokens generated so far (start token excluded).
void apply_rules(Eigen::Ref<Matrix> row, const std::vector<int> &history, int step, const GenerationSettings &s)
{
    for (const std::vector<int> &bad : s.bad_words) {
        // The last token is banned when the ones before it end the history: for {5, 7} and a
        // history of {3, 5}, 7 is banned. A one-token list has prefix 0 and always matches. For an
        // empty list the subtraction wraps to a huge value, so the next test skips it.
        const size_t prefix = bad.size() - 1;
        if (prefix > history.size())
            continue;
        if (std::equal(bad.begin(), bad.end() - 1, history.end() - long(prefix)))
            row(0, bad.back()) = kBanned;
    }
    // The forced end token is certain, not merely likely: it scores 0 (log 1), so a beam cut
    // at the limit keeps the score it had, as these models are published to be decoded.
    if (s.forced_eos_id >= 0 && step == s.max_new_tokens - 1) {
        // Runs after the bans, so the forced token wins even if a list above banned it.
        row.setConstant(kBanned);
        row(0, s.forced_eos_id) = 0.0f;
    }
}

// Subtracting the maximum first keeps exp from overflowing: {2, 0} becomes {0, -2}, the sum is
// about 1.135, and the result is about {-0.127, -2.127}. A row whose maximum is not finite is left
// alone, since the subtraction could only yield NaN.
void log_softmax_row(Eigen::Ref<Matrix> row)
{
    const float top = row.maxCoeff();
    if (!std::isfinite(top))
        return;
    const float sum = (row.array() - top).exp().sum();
    row.array() -= top + std::log(sum);
}

SearchResult greedy(const MarianNetwork &net, const EncodedSource &src, const GenerationSettings &s,
                    const Deadline &deadline, const StepObserver &observe)
{
    SearchResult out;
    DecoderCache cache = net.start(1, s.max_new_tokens);
    int token = s.decoder_start_id;
    for (int step = 0; step < s.max_new_tokens; ++step) {
        fail_if_expired(deadline);
        Matrix logits = net.step(src, cache, {token});
        if (observe)
            observe(step, logits);
        // The observer has already seen the logits untouched. No softmax is needed, because it
        // would not change which token is highest; score therefore stays 0.
        apply_rules(logits.row(0), out.tokens, step, s);
        Eigen::Index best = 0;
        logits.row(0).maxCoeff(&best);
        token = int(best);
        out.tokens.push_back(token);
        if (is_eos(s, token))
            break;
    }
    return out;
}

struct Hypothesis
{
    std::vector<int> tokens;
    double score = 0;
};

// The best finished hypotheses, at most `size` of them, ranked by normalised score.
class Finished
{
public:
    explicit Finished(int size, double length_penalty) : m_size(size), m_penalty(length_penalty) {}

    // `length` counts the decoder-start token and the tokens before the end token.
    void add(std::vector<int> tokens, double sum_logprob, int length)
    {
        // Sums of log-probabilities are not positive, so a positive penalty favours length: -6
        // over length 3 with penalty 1 gives -2, over length 4 it gives -1.5.
        const double score = sum_logprob / std::pow(double(length), m_penalty);
        // Once full, a tie with the worst kept hypothesis loses, so the earlier one stays.
        if (int(m_items.size()) >= m_size && score <= worst())
            return;
        m_items.push_back({std::move(tokens), score});
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Hypothesis &a, const Hypothesis &b) { return a.score > b.score; });
        if (int(m_items.size()) > m_size)
            m_items.pop_back();
    }
    bool full() const { return int(m_items.size()) >= m_size; }
    double worst() const { return m_items.empty() ? -1e300 : m_items.back().score; }
    bool empty() const { return m_items.empty(); }
    const Hypothesis &best() const { return m_items.front(); }
    double penalty() const { return m_penalty; }

private:
    int m_size;
    double m_penalty;
    std::vector<Hypothesis> m_items;
};

SearchResult beam(const MarianNetwork &net, const EncodedSource &src, const GenerationSettings &s,
                  const Deadline &deadline, const StepObserver &observe)
{
    const int width = s.num_beams;
    const int vocab = net.config().vocab_size;
    Finished finished(width, s.length_penalty);
    std::vector<Hypothesis> running{{{}, 0.0}};
    // The search starts from a single empty beam, hence one cache row; reorder later widens the
    // cache to match the beams.
    DecoderCache cache = net.start(1, s.max_new_tokens);
    bool done = false;

    struct Candidate
    {
        double score;
        int beam;
        int token;
    };

    for (int step = 0; step < s.max_new_tokens && !done; ++step) {
        fail_if_expired(deadline);
        std::vector<int> last;
        for (const Hypothesis &h : running)
            last.push_back(h.tokens.empty() ? s.decoder_start_id : h.tokens.back());
        Matrix logits = net.step(src, cache, last);
        if (observe)
            observe(step, logits);

        // The best 2·width continuations over all beams: enough that `width` of them are not
        // end tokens.
        std::vector<Candidate> top;
        const size_t keep = size_t(2 * width);
        // Ties fall to the lower beam, then the lower token, which makes the ranking
        // deterministic.
        auto better = [](const Candidate &a, const Candidate &b) {
            if (a.score != b.score)
                return a.score > b.score;
            if (a.beam != b.beam)
                return a.beam < b.beam;
            return a.token < b.token;
        };
        for (size_t b = 0; b < running.size(); ++b) {
            auto row = logits.row(Eigen::Index(b));
            log_softmax_row(row);
            // Rules come after normalising, so banning a token does not raise the
            // log-probabilities of the others.
            apply_rules(row, running[b].tokens, step, s);
            for (int t = 0; t < vocab; ++t) {
                const float lp = row(0, t);
                if (!std::isfinite(lp))
                    continue;
                Candidate c{running[b].score + double(lp), int(b), t};
                if (top.size() < keep) {
                    top.push_back(c);
                    // With this comparison the heap's front is the worst candidate kept, the one a
                    // better newcomer replaces.
                    std::push_heap(top.begin(), top.end(), better);
                } else if (better(c, top.front())) {
                    std::pop_heap(top.begin(), top.end(), better);
                    top.back() = c;
                    std::push_heap(top.begin(), top.end(), better);
                }
            }
        }
        std::sort(top.begin(), top.end(), better);

        const int length = step + 1; // start token plus the tokens generated before this step
        std::vector<Hypothesis> next;
        std::vector<int> from;
        for (size_t rank = 0; rank < top.size() && int(next.size()) < width; ++rank) {
            const Candidate &c = top[rank];
            if (is_eos(s, c.token)) {
                // An end token counts only if it ranks among the best `width` candidates; a lower
                // one is dropped, and its beam may still go on through other tokens.
                if (int(rank) < width) {
                    std::vector<int> tokens = running[size_t(c.beam)].tokens;
                    tokens.push_back(c.token);
                    finished.add(std::move(tokens), c.score, length);
                }
                continue;
            }
            Hypothesis h = running[size_t(c.beam)];
            h.tokens.push_back(c.token);
            h.score = c.score;
            next.push_back(std::move(h));
            from.push_back(c.beam);
        }

        // Stop once no running beam can still beat the worst kept hypothesis: at its present
        // length, or ("never") at the longest it may grow to, where a positive penalty favours
        // it most.
        if (finished.full()) {
            if (s.early_stopping == EarlyStopping::Always) {
                done = true;
            } else if (!top.empty()) {
                const int reach = s.early_stopping == EarlyStopping::Never && finished.penalty() > 0
                                      ? s.max_new_tokens
                                      : length;
                // With a worst kept score of -1.2, a best sum of -6 at length 4 and penalty 1, -6
                // / 4 = -1.5 stops the search. Under Never with a limit of 128, -6 / 128 is about
                // -0.05, so it continues.
                done = finished.worst() >= top.front().score / std::pow(double(reach), finished.penalty());
            }
        }
        if (next.empty())
            done = true;
        running = std::move(next);
        // Row k of the cache must belong to running[k] before the next step; a beam that produced
        // two survivors has its row taken twice.
        if (!done)
            net.reorder(cache, from);
    }
    if (!done) {
        // The length limit: every running beam competes as it stands.
        for (const Hypothesis &h : running)
            finished.add(h.tokens, h.score, int(h.tokens.size()) + 1);
    }
    SearchResult out;
    if (!finished.empty()) {
        out.tokens = finished.best().tokens;
        out.score = finished.best().score;
    }
    return out;
}

} // namespace

void fail_timeout()
{
    throw TimeoutError(QStringLiteral("本地模型翻译超时"));
}

SearchResult generate(const MarianNetwork &network, const std::vector<int> &source_ids,
                      const GenerationSettings &settings, const Deadline &deadline, const StepObserver &observe)
{
    // Checked before encoding as well, so an expired deadline costs no network work.
    fail_if_expired(deadline);
    const EncodedSource source = network.encode(source_ids);
    if (settings.num_beams <= 1)
        return greedy(network, source, settings, deadline, observe);
    return beam(network, source, settings, deadline, observe);
}

} // namespace qm::translate::local
