// The architecture and decoding settings of a model folder, read from config.json and, when
// present, generation_config.json (whose decoding settings take precedence).
#pragma once

#include <QString>
#include <vector>

namespace qm::translate::local {

enum class Activation { Swish, Gelu, GeluTanh, Relu };

// When beam search may end before the length limit once `num_beams` hypotheses have ended:
// Heuristic (false) when no running beam can beat them at its current length, Always (true)
// at once, Never ("never") only when none could beat them even grown to the length limit.
enum class EarlyStopping { Heuristic, Always, Never };

struct GenerationSettings
{
    int num_beams = 1;
    double length_penalty = 1.0;
    EarlyStopping early_stopping = EarlyStopping::Heuristic;
    // Generated tokens after the decoder-start token.
    int max_new_tokens = 128;
    std::vector<int> eos_ids;
    // Token sequences that must never be produced; a one-token list bans that token outright.
    std::vector<std::vector<int>> bad_words;
    // Token forced as the last one when the length limit is reached, or -1.
    int forced_eos_id = -1;
    int decoder_start_id = 0;
};

struct ModelConfig
{
    int d_model = 0;
    int encoder_layers = 0;
    int decoder_layers = 0;
    int encoder_heads = 0;
    int decoder_heads = 0;
    int encoder_ffn = 0;
    int decoder_ffn = 0;
    Activation activation = Activation::Swish;
    int vocab_size = 0;
    int max_positions = 0;
    bool scale_embedding = true;
    int pad_id = 0;
    int eos_id = 0;
    GenerationSettings generation;
};

// The length limit the translator asks for.
inline constexpr int kMaxGeneratedTokens = 128;

// Throws the load failure naming config.json or generation_config.json.
ModelConfig read_model_config(const QString &folder);

} // namespace qm::translate::local
