/*
 * Binds the tensors of a weight file to the layer structures that the forward pass walks, asking
 * for each with the shape the configuration implies. The loader picks the file, works out the name
 * prefix, then binds embeddings, output projection, encoder layers, decoder layers and, last, the
 * position tables. The bound structures hold raw pointers into the store, or into zero_bias, which
 * sit in the same MarianWeights object. Neither may be replaced or resized once the pointers are
 * taken.
 */
#include "common/translate/local/marian_weights.h"

#include "common/translate/local/load_failure.h"
#include "common/translate/local/safetensors_file.h"
#include "common/translate/local/torch_archive.h"

#include <QFileInfo>

namespace qm::translate::local {

namespace {

// Looks up names under a fixed prefix and assembles them into layer structures. It holds the store
// by reference, so it must not outlive it.
class Binder
{
public:
    Binder(TensorStore &store, std::string prefix) : m_store(store), m_prefix(std::move(prefix)) {}

    const float *tensor(const std::string &name, std::vector<int64_t> shape)
    {
        return m_store.floats(m_prefix + name, shape);
    }
    bool has(const std::string &name) const { return m_store.contains(m_prefix + name); }

    Linear linear(const std::string &name, int out, int in)
    {
        Linear l;
        // The shape is [out, in]: with d 512 and a feed-forward size of 2048, fc1 asks for {2048,
        // 512} and fc2 for {512, 2048}.
        l.weight = tensor(name + ".weight", {out, in});
        l.bias = tensor(name + ".bias", {out});
        l.out = out;
        l.in = in;
        return l;
    }
    Norm norm(const std::string &name, int size)
    {
        return Norm{tensor(name + ".weight", {size}), tensor(name + ".bias", {size}), size};
    }
    Attention attention(const std::string &name, int d)
    {
        return Attention{linear(name + ".q_proj", d, d), linear(name + ".k_proj", d, d),
                         linear(name + ".v_proj", d, d), linear(name + ".out_proj", d, d)};
    }
    // The published table when the file has one, otherwise the fixed sinusoids it holds.
    Matrix positions(const std::string &name, int count, int d)
    {
        if (!has(name))
            return sinusoidal_positions(count, d);
        // The map is only a view of the tensor; returning it as a Matrix copies the values, so the
        // result owns its table in both cases.
        return ConstMatrixMap(tensor(name, {count, d}), count, d);
    }

private:
    TensorStore &m_store;
    std::string m_prefix;
};

// The most bytes the tensors of this configuration can take, at eight bytes an element
// (the widest element type) and with room for a few tensors we do not use.
uint64_t weights_byte_bound(const ModelConfig &c)
{
    // Widened to 64 bits before multiplying: at the largest sizes the configuration allows, 2 *
    // 65536 * 16384 is 2^31, which no longer fits an int.
    const uint64_t d = uint64_t(c.d_model);
    const uint64_t vocab = uint64_t(c.vocab_size);
    // Four projections, each with d * d weights and d biases.
    const uint64_t attention = 4 * (d * d + d);
    // Beyond the attention: two norms of 2 * d each, the two feed-forward matrices, and their
    // biases of encoder_ffn and d elements. The decoder layer below has a second attention and a
    // third norm, hence 6 * d.
    const uint64_t encoder = attention + 4 * d + 2 * uint64_t(c.encoder_ffn) * d + uint64_t(c.encoder_ffn) + d;
    const uint64_t decoder = 2 * attention + 6 * d + 2 * uint64_t(c.decoder_ffn) * d + uint64_t(c.decoder_ffn) + d;
    // Three vocabulary tables leave room for separate encoder, decoder and output matrices, even
    // though a file may share one; then come the logits bias and two position tables.
    const uint64_t elements = 3 * vocab * d + vocab + 2 * uint64_t(c.max_positions) * d
                              + uint64_t(c.encoder_layers) * encoder + uint64_t(c.decoder_layers) * decoder;
    return 8 * elements + (1u << 20);
}

} // namespace

std::unique_ptr<MarianWeights> load_marian_weights(const QString &folder, const ModelConfig &c)
{
    const QString safetensors = folder + QStringLiteral("/model.safetensors");
    const QString torch = folder + QStringLiteral("/pytorch_model.bin");
    std::unique_ptr<MarianWeights> w;
    if (QFileInfo::exists(safetensors))
        w = std::make_unique<MarianWeights>(read_safetensors(safetensors));
    else if (QFileInfo::exists(torch))
        w = std::make_unique<MarianWeights>(read_torch_archive(torch, weights_byte_bound(c)));
    else
        fail_load(folder, QStringLiteral("缺少权重文件 model.safetensors 或 pytorch_model.bin"));

    // A whole translation model names its layers "model.…"; the bare network does not.
    TensorStore &store = w->store;
    // Either name settles it. In a nested file "encoder.layers.0.fc1.weight" is looked up as
    // "model.encoder.layers.0.fc1.weight", while lm_head.weight and final_logits_bias carry no
    // prefix and go through top.
    const bool nested = store.contains("model.encoder.layers.0.fc1.weight") || store.contains("model.shared.weight");
    Binder top(store, "");
    Binder b(store, nested ? "model." : "");
    const int d = c.d_model;
    const int vocab = c.vocab_size;

    // A stack without a table of its own uses the shared one; if both lack one, their pointers
    // refer to the same data.
    auto embedding = [&](const std::string &name) {
        if (b.has(name))
            return b.tensor(name, {vocab, d});
        return b.tensor("shared.weight", {vocab, d});
    };
    w->encoder_embed = embedding("encoder.embed_tokens.weight");
    w->decoder_embed = embedding("decoder.embed_tokens.weight");
    // Without a separate output matrix the projection is tied to the decoder embedding, so a
    // token's logit is the product of the decoder state with that token's embedding row, plus the
    // bias.
    w->output.weight = top.has("lm_head.weight") ? top.tensor("lm_head.weight", {vocab, d}) : w->decoder_embed;
    w->output.out = vocab;
    w->output.in = d;
    if (top.has("final_logits_bias")) {
        w->output.bias = top.tensor("final_logits_bias", {1, vocab});
    } else {
        // Zeros leave the logits unchanged while the output layer keeps the same form as the
        // others. The vector must keep its size from here on, since the bias points into it.
        w->zero_bias.assign(size_t(vocab), 0.0f);
        w->output.bias = w->zero_bias.data();
    }
    for (int i = 0; i < c.encoder_layers; ++i) {
        const std::string p = "encoder.layers." + std::to_string(i) + ".";
        EncoderLayer l;
        l.self_attn = b.attention(p + "self_attn", d);
        l.self_norm = b.norm(p + "self_attn_layer_norm", d);
        l.fc1 = b.linear(p + "fc1", c.encoder_ffn, d);
        l.fc2 = b.linear(p + "fc2", d, c.encoder_ffn);
        l.final_norm = b.norm(p + "final_layer_norm", d);
        w->encoder.push_back(l);
    }
    for (int i = 0; i < c.decoder_layers; ++i) {
        const std::string p = "decoder.layers." + std::to_string(i) + ".";
        DecoderLayer l;
        l.self_attn = b.attention(p + "self_attn", d);
        l.self_norm = b.norm(p + "self_attn_layer_norm", d);
        // "encoder_attn" is the published name of the decoder's attention over the source.
        l.cross_attn = b.attention(p + "encoder_attn", d);
        l.cross_norm = b.norm(p + "encoder_attn_layer_norm", d);
        l.fc1 = b.linear(p + "fc1", c.decoder_ffn, d);
        l.fc2 = b.linear(p + "fc2", d, c.decoder_ffn);
        l.final_norm = b.norm(p + "final_layer_norm", d);
        w->decoder.push_back(l);
    }
    // Only once every layer has been found: a table computed here costs memory that a file
    // which has passed those checks is already larger than, whatever its config.json claims.
    w->encoder_positions = b.positions("encoder.embed_positions.weight", c.max_positions, d);
    w->decoder_positions = b.positions("decoder.embed_positions.weight", c.max_positions, d);
    // Layers count from 0, so with encoder_layers 6 a tensor under "encoder.layers.6." belongs to
    // a seventh layer. Ignoring it would run a truncated network that gives wrong text without any
    // error.
    if (b.has("encoder.layers." + std::to_string(c.encoder_layers) + ".fc1.weight")
        || b.has("decoder.layers." + std::to_string(c.decoder_layers) + ".fc1.weight"))
        fail_load(store.file(), QStringLiteral("权重中的层数多于 config.json 所写"));
    return w;
}

} // namespace qm::translate::local
