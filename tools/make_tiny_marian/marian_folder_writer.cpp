/*
 * Trains one SentencePiece model per language on the built-in lines, merges their pieces into a
 * single vocabulary, and then writes the two JSON configurations and the random weights sized to
 * match it. The vocabulary has to come first, because its final size sets the padding id, the
 * embedding shape and the bias length. A single seeded generator supplies the random weights in
 * sequence, so the order of the tensor calls is part of the result. Tensors are gathered in memory
 * and serialized at the end, and failures surface as std::runtime_error.
 */
#include "marian_folder_writer.h"

#include <sentencepiece_processor.h>
#include <sentencepiece_trainer.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::tools {

namespace {

// Each list is trained on separately with its own length, so nothing in the code relies on the two
// matching line by line. Editing a line can change the learned pieces, and with them the ids in
// vocab.json and possibly the tensor shapes.
const char *const kEnglish[] = {
    "Crafting Table", "Iron Ingot", "Diamond Pickaxe", "Mine the stone with a pickaxe.",
    "Smelt iron ore in a furnace to get iron ingots.", "Right click to open the backpack.",
    "This machine needs power to run.", "Place the block on the ground.", "Don't mine the bedrock.",
    "Use an emerald on the villager to trade.", "Gold Nugget", "Redstone Dust", "Oak Planks",
    "The quest is complete!", "Collect ten pieces of wood.", "Build a nether portal.",
    "Energy stored in the battery", "Fluid Tank", "Items can be inserted from any side.",
    "Hold shift for more information.", "Enchanted Book", "Potion of Healing", "Ender Pearl",
    "Travel to the End and defeat the dragon.", "Mix sand and gravel to make concrete.",
    "A magical wand that stores mana.", "Speed Upgrade", "Storage Drawer", "Glass Pane",
    "Water Bucket", "Lava flows slowly in the overworld.", "Copper Wire", "Steel Plate",
    "Press the button to start the generator.", "Zombies burn in the sunlight.",
};

const char *const kChinese[] = {
    "工作台", "铁锭", "钻石镐", "用镐挖掘石头。", "在熔炉中熔炼铁矿石以获得铁锭。", "右键打开背包。",
    "这台机器需要能量才能运行。", "把方块放在地上。", "不要挖基岩。", "对村民使用绿宝石进行交易。",
    "金粒", "红石粉", "橡木木板", "任务完成！", "收集十个木头。", "建造一个下界传送门。",
    "电池中储存的能量", "流体储罐", "物品可以从任意一面输入。", "按住潜行键查看更多信息。", "附魔书",
    "治疗药水", "末影珍珠", "前往末地并击败末影龙。", "混合沙子和沙砾制作混凝土。",
    "一根储存魔力的魔杖。", "速度升级", "存储抽屉", "玻璃板", "水桶", "岩浆在主世界中流动缓慢。",
    "铜线", "钢板", "按下按钮启动发电机。", "僵尸在阳光下燃烧。",
};

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short write
// leaves an earlier file at that path untouched.
void write_file(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Trains a unigram SentencePiece model on the lines and stores it as `name`.
std::vector<std::string> train_spm(const QString &folder, const QString &name, const char *const *lines,
                                   size_t count, int pieces)
{
    QByteArray corpus;
    for (size_t i = 0; i < count; ++i)
        corpus += QByteArray(lines[i]) + '\n';
    const QString corpus_path = folder + QStringLiteral("/.corpus.txt");
    write_file(corpus_path, corpus);
    const QString prefix = folder + QStringLiteral("/.spm");
    // With hard_vocab_limit off, `pieces` is an upper bound: a corpus too small for it yields
    // fewer pieces instead of an error. Full character coverage keeps rare characters in the
    // model. The ids set here belong to the .spm file; vocab.json numbers the pieces anew.
    const std::string args = "--input=" + corpus_path.toStdString() + " --model_prefix=" + prefix.toStdString()
                             + " --vocab_size=" + std::to_string(pieces)
                             + " --model_type=unigram --character_coverage=1.0 --hard_vocab_limit=false"
                               " --bos_id=-1 --eos_id=1 --unk_id=0 --minloglevel=2 --num_threads=1";
    const auto status = sentencepiece::SentencePieceTrainer::Train(args);
    if (!status.ok())
        throw std::runtime_error("SentencePiece training failed: " + status.ToString());
    QFile::remove(corpus_path);
    QFile::remove(prefix + QStringLiteral(".vocab"));
    // QFile::rename does not overwrite, so a model left by an earlier run in the same folder has
    // to go first.
    QFile::remove(folder + QLatin1Char('/') + name);
    if (!QFile::rename(prefix + QStringLiteral(".model"), folder + QLatin1Char('/') + name))
        throw std::runtime_error("cannot store " + name.toStdString());

    sentencepiece::SentencePieceProcessor sp;
    if (!sp.Load((folder + QLatin1Char('/') + name).toStdString()).ok())
        throw std::runtime_error("cannot reload " + name.toStdString());
    std::vector<std::string> out;
    // The model's own end and unknown entries are skipped because the caller places its `</s>` and
    // `<unk>` at ids 0 and 1. The rest keep the order of their SentencePiece ids.
    for (int id = 0; id < sp.GetPieceSize(); ++id)
        if (!sp.IsControl(id) && !sp.IsUnknown(id))
            out.push_back(sp.IdToPiece(id));
    return out;
}

// Collects named float tensors and lays them out as one safetensors image: an 8-byte header
// length, a JSON header, then the raw values in the order they were added.
class SafetensorsWriter
{
public:
    // The product of `shape` must equal the number of values, which is not checked here. Names
    // must be distinct, since the header is keyed by name and a repeat would replace the earlier
    // entry while both sets of values were still written.
    void add(const std::string &name, std::vector<int64_t> shape, std::vector<float> values)
    {
        m_tensors.push_back({name, std::move(shape), std::move(values)});
    }

    QByteArray bytes() const
    {
        QJsonObject header;
        // Offsets count from the end of the header, not from the start of the file. A 2x3 tensor
        // followed by one of 4 floats gets [0, 24] and then [24, 40].
        int64_t offset = 0;
        for (const Tensor &t : m_tensors) {
            QJsonArray shape;
            for (int64_t d : t.shape)
                shape.append(double(d));
            const int64_t size = int64_t(t.values.size()) * 4;
            header.insert(QString::fromStdString(t.name),
                          QJsonObject{{"dtype", "F32"}, {"shape", shape},
                                      {"data_offsets", QJsonArray{double(offset), double(offset + size)}}});
            offset += size;
        }
        header.insert(QStringLiteral("__metadata__"), QJsonObject{{"format", "pt"}});
        QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
        // Trailing spaces are valid JSON and are counted in the length: a 61-byte header becomes
        // 64. Together with the 8-byte prefix this starts the tensor data on a multiple of 8.
        while (json.size() % 8 != 0)
            json += ' ';
        QByteArray out;
        out.reserve(int(8 + json.size() + offset));
        uint64_t n = uint64_t(json.size());
        // The length goes out lowest byte first: 320 is 0x140, giving 40 01 and six zero bytes.
        for (int i = 0; i < 8; ++i)
            out += char((n >> (8 * i)) & 0xff);
        out += json;
        // Must walk the tensors in the same order as the loop that assigned the offsets. The JSON
        // object sorts its keys, so header order says nothing about data order. Floats are copied
        // as they lie in memory, which matches the format on a little-endian host.
        for (const Tensor &t : m_tensors)
            out.append(reinterpret_cast<const char *>(t.values.data()), int(t.values.size() * 4));
        return out;
    }

private:
    struct Tensor
    {
        std::string name;
        std::vector<int64_t> shape;
        std::vector<float> values;
    };
    std::vector<Tensor> m_tensors;
};

} // namespace

// Files are written one after another with the weights last, so an exception midway leaves the
// earlier ones in the folder.
void write_marian_folder(const QString &folder, const MarianFolderSpec &spec)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());

    const std::vector<std::string> source =
        train_spm(folder, QStringLiteral("source.spm"), kEnglish, std::size(kEnglish), spec.source_pieces);
    const std::vector<std::string> target =
        train_spm(folder, QStringLiteral("target.spm"), kChinese, std::size(kChinese), spec.target_pieces);

    // Published layout: end token 0, unknown 1, the shared pieces, padding last.
    std::vector<std::string> pieces{"</s>", "<unk>"};
    // Seeding the set with the two special tokens keeps them from being added again. A piece known
    // to both tokenizers keeps the id from its first appearance: source a, b and target b, c give
    // a=2, b=3, c=4.
    std::set<std::string> seen(pieces.begin(), pieces.end());
    for (const auto *list : {&source, &target})
        for (const std::string &p : *list)
            if (seen.insert(p).second)
                pieces.push_back(p);
    // The extra one is the padding slot. With 5 pieces, a vocab_size of 0 gives 6 ids and padding
    // at 5, while 10 gives four fillers at 5 to 8 and padding at 9.
    const int vocab = std::max<int>(spec.vocab_size, int(pieces.size()) + 1);
    // "\x81" "filler": kept apart, the escape would swallow the "f" (\x81f is one escape).
    for (int i = 0; int(pieces.size()) < vocab - 1; ++i)
        pieces.push_back("\xE2\x96\x81" "filler" + std::to_string(i));
    pieces.push_back("<pad>");
    const int pad = vocab - 1;

    // Every piece must survive the trip through QString (invalid UTF-8 would become U+FFFD)
    // and keep an id of its own, or vocab.json would hold fewer ids than the model.
    QJsonObject vocab_json;
    for (int id = 0; id < vocab; ++id) {
        const std::string &piece = pieces[size_t(id)];
        const QString text = QString::fromStdString(piece);
        if (text.toStdString() != piece)
            throw std::runtime_error("vocabulary piece " + std::to_string(id) + " is not valid UTF-8");
        // Fillers and `<pad>` were appended without consulting `seen`, so a clash with a trained
        // piece is caught here.
        if (vocab_json.contains(text))
            throw std::runtime_error("vocabulary piece " + std::to_string(id) + " repeats an earlier one");
        vocab_json.insert(text, id);
    }
    // QJsonObject sorts its keys; the ids stay what they are.
    write_file(folder + QStringLiteral("/vocab.json"), QJsonDocument(vocab_json).toJson(QJsonDocument::Compact));

    const int d = spec.d_model;
    // The padding id doubles as the decoder's start token, and bad_words_ids bars it from being
    // generated. The vocabulary size and padding id come from the merged list, not from the spec,
    // so they agree with vocab.json and the tensor shapes.
    QJsonObject config{
        {"architectures", QJsonArray{"MarianMTModel"}},
        {"model_type", "marian"},
        {"d_model", d},
        {"encoder_layers", spec.encoder_layers},
        {"decoder_layers", spec.decoder_layers},
        {"encoder_attention_heads", spec.heads},
        {"decoder_attention_heads", spec.heads},
        {"encoder_ffn_dim", spec.ffn},
        {"decoder_ffn_dim", spec.ffn},
        {"activation_function", spec.activation},
        {"vocab_size", vocab},
        {"decoder_vocab_size", vocab},
        {"max_position_embeddings", spec.max_positions},
        {"scale_embedding", true},
        {"static_position_embeddings", true},
        {"normalize_before", false},
        {"normalize_embedding", false},
        {"share_encoder_decoder_embeddings", true},
        {"pad_token_id", pad},
        {"eos_token_id", 0},
        {"decoder_start_token_id", pad},
        {"forced_eos_token_id", 0},
        {"bad_words_ids", QJsonArray{QJsonArray{pad}}},
        {"num_beams", spec.num_beams},
        {"max_length", 512},
        {"length_penalty", spec.length_penalty},
    };
    write_file(folder + QStringLiteral("/config.json"), QJsonDocument(config).toJson());
    QJsonObject generation{
        {"bad_words_ids", QJsonArray{QJsonArray{pad}}},
        {"decoder_start_token_id", pad},
        {"eos_token_id", 0},
        {"forced_eos_token_id", 0},
        {"max_length", 512},
        {"num_beams", spec.num_beams},
        {"pad_token_id", pad},
    };
    // "never" is stored as a JSON string, whereas the other settings become a JSON boolean: "true"
    // gives true and any other non-empty text gives false.
    if (spec.early_stopping == QLatin1String("never"))
        generation.insert(QStringLiteral("early_stopping"), spec.early_stopping);
    else if (!spec.early_stopping.isEmpty())
        generation.insert(QStringLiteral("early_stopping"), spec.early_stopping == QLatin1String("true"));
    write_file(folder + QStringLiteral("/generation_config.json"), QJsonDocument(generation).toJson());

    // Every random tensor draws from this one generator, so adding, removing or reordering a call
    // changes all the values drawn after it, even with the same seed.
    std::mt19937 rng(spec.seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    auto random = [&](size_t n, float scale, float mean = 0.0f) {
        std::vector<float> v(n);
        for (float &x : v)
            x = mean + scale * normal(rng);
        return v;
    };
    SafetensorsWriter st;
    // Scales that keep activations near unit size, so that logits are well apart.
    std::vector<float> shared = random(size_t(vocab) * size_t(d), 1.0f / std::sqrt(float(d)));
    // The end token has id 0, so its embedding row is the first d values of the row-major table.
    for (int j = 0; j < d; ++j)
        shared[size_t(j)] *= spec.eos_embedding_scale;
    st.add("model.shared.weight", {vocab, d}, std::move(shared));
    if (spec.separate_output)
        st.add("lm_head.weight", {vocab, d}, random(size_t(vocab) * size_t(d), 1.0f / std::sqrt(float(d))));
    std::vector<float> bias = random(size_t(vocab), 0.5f);
    bias[0] += spec.eos_bias;
    st.add("final_logits_bias", {1, vocab}, bias);
    // Weights are stored as rows of outputs by columns of inputs. Dividing by the root of the
    // input width keeps the sum near unit size: 16 unit inputs with weights of spread 0.25 add up
    // to a variance of about 1. The gain applies to the weight and leaves the bias alone.
    auto linear = [&](const std::string &name, int out, int in, float gain = 1.0f) {
        st.add(name + ".weight", {out, in}, random(size_t(out) * size_t(in), gain / std::sqrt(float(in))));
        st.add(name + ".bias", {out}, random(size_t(out), 0.1f));
    };
    // Weights near 1 and biases near 0 make each normalization's scale and shift close to neutral.
    auto norm = [&](const std::string &name) {
        st.add(name + ".weight", {d}, random(size_t(d), 0.1f, 1.0f));
        st.add(name + ".bias", {d}, random(size_t(d), 0.1f));
    };
    // The head count does not affect these shapes, as each projection is d by d whatever the
    // number of heads. The gain goes to the output projection alone, the one that feeds the
    // residual stream.
    auto attention = [&](const std::string &name) {
        for (const char *proj : {"k_proj", "v_proj", "q_proj"})
            linear(name + "." + proj, d, d);
        linear(name + ".out_proj", d, d, spec.sublayer_gain);
    };
    // The table is computed without the generator, so switching this on leaves the random weights
    // unchanged.
    if (spec.store_positions) {
        std::vector<float> table(size_t(spec.max_positions) * size_t(d));
        // Sines fill the first columns and cosines the rest, rather than alternating; an odd d
        // gives the extra column to the sines. With d = 16, column 9 is the cosine for k = 1, with
        // angle p / 10000^(2/16), about p / 3.16. Row 0 is therefore zeros followed by ones.
        const int sin_cols = (d + 1) / 2;
        for (int p = 0; p < spec.max_positions; ++p)
            for (int j = 0; j < d; ++j) {
                const int k = j < sin_cols ? j : j - sin_cols;
                const double angle = p / std::pow(10000.0, 2.0 * k / d);
                table[size_t(p) * size_t(d) + size_t(j)] = float(j < sin_cols ? std::sin(angle) : std::cos(angle));
            }
        st.add("model.encoder.embed_positions.weight", {spec.max_positions, d}, table);
        st.add("model.decoder.embed_positions.weight", {spec.max_positions, d}, table);
    }
    for (int i = 0; i < spec.encoder_layers; ++i) {
        const std::string p = "model.encoder.layers." + std::to_string(i) + ".";
        attention(p + "self_attn");
        norm(p + "self_attn_layer_norm");
        linear(p + "fc1", spec.ffn, d);
        linear(p + "fc2", d, spec.ffn, spec.sublayer_gain);
        norm(p + "final_layer_norm");
    }
    // A decoder layer has a second attention block, over the encoder output, with its own
    // normalization. These weights are drawn after the encoder's, so changing the encoder layer
    // count changes them too.
    for (int i = 0; i < spec.decoder_layers; ++i) {
        const std::string p = "model.decoder.layers." + std::to_string(i) + ".";
        attention(p + "self_attn");
        norm(p + "self_attn_layer_norm");
        attention(p + "encoder_attn");
        norm(p + "encoder_attn_layer_norm");
        linear(p + "fc1", spec.ffn, d);
        linear(p + "fc2", d, spec.ffn, spec.sublayer_gain);
        norm(p + "final_layer_norm");
    }
    write_file(folder + QStringLiteral("/model.safetensors"), st.bytes());
}

} // namespace qm::tools
