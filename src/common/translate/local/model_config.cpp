/*
 * Reads a model's JSON settings into one ModelConfig whose sizes and token ids have been
 * range-checked, so that later code can allocate and index by them. config.json gives the shape of
 * the network and a first set of decoding settings; generation_config.json, if present, is then
 * laid over those settings field by field. Layouts that the network does not compute are refused
 * here, because running them would give wrong output instead of an error.
 */
#include "common/translate/local/model_config.h"

#include "common/translate/local/json_file.h"

#include <QFileInfo>
#include <algorithm>

namespace qm::translate::local {

namespace {

// 4 MiB, applied to each of the two files separately.
constexpr qint64 kMaxConfigBytes = 4 << 20;

// Bounds that keep a hostile config from asking for absurd allocations before any weight
// is checked; published models stay far below them.
constexpr long long kMaxDim = 16384;
constexpr long long kMaxLayers = 64;
// 4,194,304 entries, so any accepted id fits an int with ample room.
constexpr long long kMaxVocab = 1 << 22;
constexpr long long kMaxPositions = 8192;

// Compares while the value is still a long long. Narrowing first would let 4294967297 wrap to 1
// and pass as valid.
int bounded(const JsonFields &f, const char *key, long long value, long long low, long long high)
{
    if (value < low || value > high)
        f.fail(QStringLiteral("字段 %1 的值 %2 超出范围 %3–%4")
                   .arg(QString::fromUtf8(key)).arg(value).arg(low).arg(high));
    return int(value);
}

int required(const JsonFields &f, const char *key, long long low, long long high)
{
    return bounded(f, key, f.required_integer(key), low, high);
}

int token_id(const JsonFields &f, const char *key, long long value, int vocab)
{
    // A vocabulary of 60000 allows ids 0 to 59999.
    return bounded(f, key, value, 0, vocab - 1);
}

// Reads the decoding settings of one file over those already in `g`.
void read_generation(const JsonFields &f, int vocab, GenerationSettings &g)
{
    // A field that this file does not give leaves the setting in g as it was, which is what lets a
    // second file override only part of the first.
    if (auto beams = f.integer("num_beams"))
        g.num_beams = bounded(f, "num_beams", *beams, 1, 64);
    if (auto lp = f.number("length_penalty"))
        g.length_penalty = *lp;
    if (auto start = f.integer("decoder_start_token_id"))
        g.decoder_start_id = token_id(f, "decoder_start_token_id", *start, vocab);
    if (auto eos = f.integers("eos_token_id")) {
        if (eos->empty())
            f.fail(QStringLiteral("字段 eos_token_id 不能为空"));
        // The new list replaces the earlier one instead of adding to it: {0} followed by [0, 5]
        // gives {0, 5}. An empty list is refused above, so there is always an id that ends a
        // sequence.
        g.eos_ids.clear();
        for (long long id : *eos)
            g.eos_ids.push_back(token_id(f, "eos_token_id", id, vocab));
    }
    if (auto forced = f.integer("forced_eos_token_id"))
        g.forced_eos_id = token_id(f, "forced_eos_token_id", *forced, vocab);
    // Also replaces the earlier list, so an empty one lifts its bans. Empty sequences inside are
    // dropped: [[7], [], [3, 4]] becomes {{7}, {3, 4}}.
    if (auto bad = f.integer_lists("bad_words_ids")) {
        g.bad_words.clear();
        for (const auto &seq : *bad) {
            if (seq.empty())
                continue;
            std::vector<int> ids;
            for (long long id : seq)
                ids.push_back(token_id(f, "bad_words_ids", id, vocab));
            g.bad_words.push_back(std::move(ids));
        }
    }
}

// Works on the raw object because the field may be a boolean or a string. Missing and null keep
// the current setting, whereas an explicit false selects Heuristic.
void read_early_stopping(const boost::json::object &o, const JsonFields &f, GenerationSettings &g)
{
    auto it = o.find("early_stopping");
    if (it == o.end() || it->value().is_null())
        return;
    if (it->value().is_bool())
        g.early_stopping = it->value().as_bool() ? EarlyStopping::Always : EarlyStopping::Heuristic;
    else if (it->value().is_string() && it->value().as_string() == "never")
        g.early_stopping = EarlyStopping::Never;
    else
        f.fail(QStringLiteral("字段 early_stopping 应为布尔值或 \"never\""));
}

} // namespace

ModelConfig read_model_config(const QString &folder)
{
    const QString path = folder + QStringLiteral("/config.json");
    const boost::json::object object = read_json_object(path, kMaxConfigBytes);
    const JsonFields f(object, path);

    ModelConfig c;
    c.d_model = required(f, "d_model", 1, kMaxDim);
    c.encoder_layers = required(f, "encoder_layers", 1, kMaxLayers);
    c.decoder_layers = required(f, "decoder_layers", 1, kMaxLayers);
    c.encoder_heads = required(f, "encoder_attention_heads", 1, kMaxDim);
    c.decoder_heads = required(f, "decoder_attention_heads", 1, kMaxDim);
    c.encoder_ffn = required(f, "encoder_ffn_dim", 1, 4 * kMaxDim);
    c.decoder_ffn = required(f, "decoder_ffn_dim", 1, 4 * kMaxDim);
    c.vocab_size = required(f, "vocab_size", 2, kMaxVocab);
    // Falls back to 512 when absent. The minimum of 2 leaves room for one id of the text and the
    // end-of-sequence id when a long input is cut.
    c.max_positions = bounded(f, "max_position_embeddings",
                              f.integer("max_position_embeddings").value_or(512), 2, kMaxPositions);
    // Each head takes d_model / heads columns. 512 over 8 heads gives 64 each, but over 6 heads it
    // would give 85 and leave 2 columns that no head covers.
    if (c.d_model % c.encoder_heads != 0 || c.d_model % c.decoder_heads != 0)
        f.fail(QStringLiteral("d_model 必须能被注意力头数整除"));
    if (auto dv = f.integer("decoder_vocab_size"); dv && *dv != c.vocab_size)
        f.fail(QStringLiteral("不支持源语言与目标语言使用不同词表的模型"));
    // Only an explicit false is refused; an absent field does not compare equal to false and
    // passes.
    if (f.boolean("share_encoder_decoder_embeddings") == false)
        f.fail(QStringLiteral("不支持源语言与目标语言使用不同词表的模型"));
    if (f.boolean("normalize_before").value_or(false))
        f.fail(QStringLiteral("不支持前置层归一化（normalize_before）的模型"));
    // The defaults in these checks stand for the supported layout, so a file that leaves such a
    // field out is accepted.
    if (!f.boolean("static_position_embeddings").value_or(true))
        f.fail(QStringLiteral("只支持固定的正弦位置编码（static_position_embeddings）"));
    if (f.boolean("add_final_layer_norm").value_or(false))
        f.fail(QStringLiteral("不支持带最终层归一化（add_final_layer_norm）的模型"));
    if (f.boolean("normalize_embedding").value_or(false))
        f.fail(QStringLiteral("不支持嵌入层归一化（normalize_embedding）的模型"));
    c.scale_embedding = f.boolean("scale_embedding").value_or(false);

    const QString act = f.text("activation_function").value_or(QStringLiteral("swish"));
    // Two names for the same function; swish is also what an absent field means.
    if (act == QLatin1String("swish") || act == QLatin1String("silu"))
        c.activation = Activation::Swish;
    else if (act == QLatin1String("gelu"))
        c.activation = Activation::Gelu;
    else if (act == QLatin1String("gelu_new") || act == QLatin1String("gelu_pytorch_tanh"))
        c.activation = Activation::GeluTanh;
    else if (act == QLatin1String("relu"))
        c.activation = Activation::Relu;
    else
        f.fail(QStringLiteral("不支持的激活函数 %1").arg(act));

    c.pad_id = token_id(f, "pad_token_id", f.required_integer("pad_token_id"), c.vocab_size);
    c.eos_id = token_id(f, "eos_token_id", f.required_integer("eos_token_id"), c.vocab_size);

    GenerationSettings &g = c.generation;
    // Set before the decoding settings are read, so that they hold only where neither file says
    // otherwise: decoding starts from the padding id and stops at the end-of-sequence id.
    g.decoder_start_id = c.pad_id;
    g.eos_ids = {c.eos_id};
    read_generation(f, c.vocab_size, g);
    read_early_stopping(object, f, g);

    const QString gen_path = folder + QStringLiteral("/generation_config.json");
    // The file is optional. Being read second, its values win over those in config.json, and its
    // token ids are held to the same vocabulary size.
    if (QFileInfo::exists(gen_path)) {
        const boost::json::object gen_object = read_json_object(gen_path, kMaxConfigBytes);
        const JsonFields gf(gen_object, gen_path);
        read_generation(gf, c.vocab_size, g);
        read_early_stopping(gen_object, gf, g);
    }
    // The decoder sees the start token at position 0, so the position table bounds the length.
    g.max_new_tokens = std::min(kMaxGeneratedTokens, c.max_positions);
    return c;
}

} // namespace qm::translate::local
