// Decoding: greedy when the model asks for one beam, beam search otherwise, with banned
// token sequences, a forced end token at the length limit and the length penalty applied to
// finished hypotheses, as models of this kind are published to be decoded.
#pragma once

#include "common/translate/deadline.h"
#include "common/translate/local/marian_network.h"

#include <functional>

namespace qm::translate::local {

struct SearchResult
{
    // Generated tokens after the decoder-start token, the end token included when produced.
    std::vector<int> tokens;
    double score = 0; // beam search only: the length-normalised log-probability
};

// Called with the logits of every step for inspection; may be empty.
using StepObserver = std::function<void(int step, const Matrix &logits)>;

// Throws TimeoutError when the deadline has passed at the start of any step.
SearchResult generate(const MarianNetwork &network, const std::vector<int> &source_ids,
                      const GenerationSettings &settings, const Deadline &deadline,
                      const StepObserver &observe = {});

// The time-out failure this runtime raises.
[[noreturn]] void fail_timeout();

} // namespace qm::translate::local
