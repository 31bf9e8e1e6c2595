// The forward pass: a post-norm transformer encoder over the source ids, and a decoder run
// one position at a time for a set of beams, with its self-attention keys and values cached
// per beam and the encoder's keys and values computed once per layer.
#pragma once

#include "common/translate/local/marian_weights.h"

namespace qm::translate::local {

struct EncodedSource
{
    int length = 0;
    std::vector<Matrix> cross_keys;   // per decoder layer, [length, d]
    std::vector<Matrix> cross_values;
};

struct DecoderCache
{
    int beams = 0;
    int capacity = 0; // positions per beam
    int length = 0;   // positions filled
    std::vector<Matrix> keys;   // per layer, [beams * capacity, d]
    std::vector<Matrix> values;
};

class MarianNetwork
{
public:
    MarianNetwork(ModelConfig config, std::unique_ptr<MarianWeights> weights);

    const ModelConfig &config() const { return m_config; }

    // `ids` must not be longer than the position table.
    EncodedSource encode(const std::vector<int> &ids) const;
    DecoderCache start(int beams, int capacity) const;
    // Feeds one token per beam at position cache.length and gives the logits [beams, vocab].
    Matrix step(const EncodedSource &source, DecoderCache &cache, const std::vector<int> &tokens) const;
    // Keeps, as new beam j, the history of old beam from[j].
    void reorder(DecoderCache &cache, const std::vector<int> &from) const;

private:
    Matrix embed(const float *table, const Matrix &positions, const std::vector<int> &ids, int first_position,
                 bool same_position) const;

    ModelConfig m_config;
    std::unique_ptr<MarianWeights> m_w;
    float m_embed_scale = 1.0f;
};

} // namespace qm::translate::local
