/*
 * Computes the transformer on matrices with one row per token. A source sentence is encoded once,
 * leaving the cross-attention keys and values for each decoder layer; a cache is then started, and
 * each step adds one position per beam to it and returns logits. Between steps the cache can be
 * rearranged to follow the beams the search keeps. The running state lives in the cache the caller
 * holds, so the network itself stays unchanged while decoding.
 */
#include "common/translate/local/marian_network.h"

#include <cmath>

namespace qm::translate::local {

namespace {

// Scaled dot-product attention of every query row over all key rows, head by head, into
// `context` (queries already scaled).
void attend(const Matrix &q, const Matrix &k, const Matrix &v, int heads, int hd, Matrix &context)
{
    // Head h owns columns h * hd to h * hd + hd - 1: with d 512 and 8 heads, hd is 64 and head 1
    // covers columns 64 to 127. The scores are [queries, keys], so the softmax spreads each
    // query's weight over the keys.
    for (int h = 0; h < heads; ++h) {
        Matrix scores = q.middleCols(h * hd, hd) * k.middleCols(h * hd, hd).transpose();
        softmax_rows(scores);
        // noalias makes Eigen write into the target without a temporary, which is valid only
        // because context shares no memory with scores or v.
        context.middleCols(h * hd, hd).noalias() = scores * v.middleCols(h * hd, hd);
    }
}

// The position-wise feed-forward block with its residual and post-norm, alike in both stacks.
template <typename Layer>
void feed_forward(Matrix &x, const Layer &layer, Activation activation)
{
    // The hidden rows are taken from x before x changes, so the residual adds to the block's
    // untouched input; the norm follows the sum.
    Matrix hidden = apply_linear(x, layer.fc1);
    activate(hidden, activation);
    x += apply_linear(hidden, layer.fc2);
    layer_norm(x, layer.final_norm);
}

} // namespace

MarianNetwork::MarianNetwork(ModelConfig config, std::unique_ptr<MarianWeights> weights)
    : m_config(std::move(config)), m_w(std::move(weights))
{
    // For d_model 512 the factor is about 22.6; it scales the token's row but not the position row
    // added to it.
    m_embed_scale = m_config.scale_embedding ? std::sqrt(float(m_config.d_model)) : 1.0f;
}

Matrix MarianNetwork::embed(const float *table, const Matrix &positions, const std::vector<int> &ids,
                            int first_position, bool same_position) const
{
    const int d = m_config.d_model;
    Matrix x(Eigen::Index(ids.size()), d);
    for (size_t r = 0; r < ids.size(); ++r) {
        // Encoder rows are successive tokens, so row r stands at first_position + r. Decoder rows
        // are beams, which all stand at the same position.
        const int pos = same_position ? first_position : first_position + int(r);
        // The id is used as a row index as it is, so callers must pass ids from 0 to vocab_size -
        // 1.
        x.row(Eigen::Index(r)) = ConstVectorMap(table + size_t(ids[r]) * size_t(d), d) * m_embed_scale
                                 + positions.row(pos);
    }
    return x;
}

EncodedSource MarianNetwork::encode(const std::vector<int> &ids) const
{
    const int d = m_config.d_model;
    const int heads = m_config.encoder_heads;
    const int hd = d / heads;
    const float scaling = 1.0f / std::sqrt(float(hd));
    Matrix x = embed(m_w->encoder_embed, m_w->encoder_positions, ids, 0, false);
    const Eigen::Index n = x.rows();

    for (const EncoderLayer &layer : m_w->encoder) {
        // Scaling the queries once gives the same scores as dividing each query-key product by
        // sqrt(hd).
        Matrix q = apply_linear(x, layer.self_attn.q) * scaling;
        const Matrix k = apply_linear(x, layer.self_attn.k);
        const Matrix v = apply_linear(x, layer.self_attn.v);
        Matrix context(n, d);
        attend(q, k, v, heads, hd, context);
        x += apply_linear(context, layer.self_attn.out);
        layer_norm(x, layer.self_norm);
        feed_forward(x, layer, m_config.activation);
    }

    EncodedSource out;
    out.length = int(n);
    // These depend on the encoder output alone, so they are computed once here and reused at each
    // decoding step. Entry l belongs to decoder layer l, which is how step looks it up.
    for (const DecoderLayer &layer : m_w->decoder) {
        out.cross_keys.push_back(apply_linear(x, layer.cross_attn.k));
        out.cross_values.push_back(apply_linear(x, layer.cross_attn.v));
    }
    return out;
}

DecoderCache MarianNetwork::start(int beams, int capacity) const
{
    DecoderCache cache;
    cache.beams = beams;
    cache.capacity = capacity;
    for (size_t l = 0; l < m_w->decoder.size(); ++l) {
        // Beam b owns the capacity rows from b * capacity on. Only the first cache.length rows of
        // each beam hold data.
        cache.keys.emplace_back(Eigen::Index(beams) * capacity, m_config.d_model);
        cache.values.emplace_back(Eigen::Index(beams) * capacity, m_config.d_model);
    }
    return cache;
}

Matrix MarianNetwork::step(const EncodedSource &source, DecoderCache &cache, const std::vector<int> &tokens) const
{
    const int d = m_config.d_model;
    const int heads = m_config.decoder_heads;
    const int hd = d / heads;
    const float scaling = 1.0f / std::sqrt(float(hd));
    const int beams = cache.beams;
    // The caller has to keep this below both the cache's capacity and the number of rows in the
    // position table, and to pass one token per beam.
    const int pos = cache.length;
    const int seen = pos + 1;
    Matrix x = embed(m_w->decoder_embed, m_w->decoder_positions, tokens, pos, true);

    for (size_t l = 0; l < m_w->decoder.size(); ++l) {
        const DecoderLayer &layer = m_w->decoder[l];
        Matrix &keys = cache.keys[l];
        Matrix &values = cache.values[l];

        // Self-attention over this beam's own history, the new position included.
        Matrix q = apply_linear(x, layer.self_attn.q) * scaling;
        const Matrix k = apply_linear(x, layer.self_attn.k);
        const Matrix v = apply_linear(x, layer.self_attn.v);
        Matrix context(beams, d);
        for (int b = 0; b < beams; ++b) {
            // With capacity 128, beam 2 starts at row 256; at position 5 its key goes to row 261
            // and the attention reads rows 256 to 261.
            const Eigen::Index base = Eigen::Index(b) * cache.capacity;
            // Stored before the scores are computed, so that the new position also attends to
            // itself. Later positions do not exist yet, so no causal mask is needed.
            keys.row(base + pos) = k.row(b);
            values.row(base + pos) = v.row(b);
            for (int h = 0; h < heads; ++h) {
                Matrix scores = q.block(b, h * hd, 1, hd) * keys.block(base, h * hd, seen, hd).transpose();
                softmax_rows(scores);
                context.block(b, h * hd, 1, hd).noalias() = scores * values.block(base, h * hd, seen, hd);
            }
        }
        x += apply_linear(context, layer.self_attn.out);
        layer_norm(x, layer.self_norm);

        // Attention over the whole source, shared by every beam.
        Matrix cq = apply_linear(x, layer.cross_attn.q) * scaling;
        const Matrix &ck = source.cross_keys[l];
        const Matrix &cv = source.cross_values[l];
        attend(cq, ck, cv, heads, hd, context);
        x += apply_linear(context, layer.cross_attn.out);
        layer_norm(x, layer.cross_norm);

        feed_forward(x, layer, m_config.activation);
    }
    // Advanced only after the last layer, because each layer writes its row at the same position.
    cache.length = seen;
    return apply_linear(x, m_w->output);
}

void MarianNetwork::reorder(DecoderCache &cache, const std::vector<int> &from) const
{
    const int beams = int(from.size());
    const Eigen::Index filled = cache.length;
    // When each beam continues itself, nothing has to move and the copying is skipped.
    bool same = beams == cache.beams;
    for (int j = 0; same && j < beams; ++j)
        same = from[size_t(j)] == j;
    if (same)
        return;
    for (size_t l = 0; l < cache.keys.size(); ++l) {
        for (Matrix *m : {&cache.keys[l], &cache.values[l]}) {
            // A fresh matrix is needed because old beams can swap places or feed several new ones.
            // With from {1, 0}, copying in place would overwrite beam 0 before beam 1 had read it.
            Matrix moved(Eigen::Index(beams) * cache.capacity, m_config.d_model);
            for (int j = 0; j < beams; ++j)
                moved.middleRows(Eigen::Index(j) * cache.capacity, filled) =
                    m->middleRows(Eigen::Index(from[size_t(j)]) * cache.capacity, filled);
            *m = std::move(moved);
        }
    }
    // The number of beams may differ from before; the next step expects this many tokens.
    cache.beams = beams;
}

} // namespace qm::translate::local
