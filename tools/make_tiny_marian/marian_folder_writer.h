// Writes a complete model folder of random weights, in the layout in which such models are
// published: config.json, generation_config.json, vocab.json, source.spm and target.spm
// (trained here on a small built-in corpus) and model.safetensors. Used by the tests, the
// benchmark and the make_tiny_marian program; it never downloads anything.
#pragma once

#include <QString>
#include <cstdint>

namespace qm::tools {

struct MarianFolderSpec
{
    int d_model = 16;
    int encoder_layers = 2;
    int decoder_layers = 2;
    int heads = 4;
    int ffn = 32;
    // At least this many ids; the pieces of both tokenizers always fit.
    int vocab_size = 0;
    int max_positions = 512;
    QString activation = QStringLiteral("swish");
    int num_beams = 4;
    double length_penalty = 1.0;
    // generation_config.json's "early_stopping": "true", "false" or "never"; left out when empty.
    QString early_stopping;
    // Added to the end token's logit bias: negative values make long outputs.
    float eos_bias = 0.0f;
    // Scales the end token's embedding row: larger values make its logit depend more on the
    // decoder state, so that outputs end after varied lengths.
    float eos_embedding_scale = 1.0f;
    // Scales the weights that write into the residual stream (attention outputs, second FFN
    // layer): above 1 the layers outweigh the token's own embedding, so that a random model
    // follows its source instead of repeating one token.
    float sublayer_gain = 1.0f;
    // Store an output projection of its own ("lm_head.weight") instead of reusing the
    // embeddings; a random tied model tends to repeat whatever token it was fed.
    bool separate_output = false;
    // Also store the sinusoidal position tables as tensors, as some exports do.
    bool store_positions = false;
    uint32_t seed = 1;
    int source_pieces = 120;
    int target_pieces = 200;
};

// Throws std::runtime_error when something cannot be written.
void write_marian_folder(const QString &folder, const MarianFolderSpec &spec);

} // namespace qm::tools
