// The weights of the network, looked up by their published names and checked against the
// configuration before anything is computed. Pointers refer into the tensor store.
#pragma once

#include "common/translate/local/model_config.h"
#include "common/translate/local/tensor_ops.h"
#include "common/translate/local/tensor_store.h"

#include <memory>
#include <vector>

namespace qm::translate::local {

struct Attention
{
    Linear q, k, v, out;
};

struct EncoderLayer
{
    Attention self_attn;
    Norm self_norm;
    Linear fc1, fc2;
    Norm final_norm;
};

struct DecoderLayer
{
    Attention self_attn;
    Norm self_norm;
    Attention cross_attn;
    Norm cross_norm;
    Linear fc1, fc2;
    Norm final_norm;
};

struct MarianWeights
{
    TensorStore store;
    const float *encoder_embed = nullptr; // [vocab, d]
    const float *decoder_embed = nullptr; // [vocab, d]
    Linear output;                        // [vocab, d] with the final logits bias
    Matrix encoder_positions;             // [positions, d]
    Matrix decoder_positions;
    std::vector<float> zero_bias;         // when the file has no final logits bias
    std::vector<EncoderLayer> encoder;
    std::vector<DecoderLayer> decoder;

    explicit MarianWeights(TensorStore s) : store(std::move(s)) {}
};

// Reads model.safetensors, or pytorch_model.bin when there is none, from the folder.
std::unique_ptr<MarianWeights> load_marian_weights(const QString &folder, const ModelConfig &config);

} // namespace qm::translate::local
