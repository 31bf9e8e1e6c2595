// Missing, incomplete and inconsistent model folders: each fails to load with a Chinese
// message that names the file at fault.
#include "model_probe.h"

#include "common/error.h"
#include "common/translate/local/local_model.h"

#include "support/tiny_models.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <functional>

namespace qm::test {
namespace {

using qm::translate::LocalModel;

// The assertion ends just this helper, not the calling test. The file is flushed and closed when f
// goes out of scope, so a load that follows sees the full bytes.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty bytes; a gtest ASSERT cannot be used here because
// the function returns a value.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the whole object, lets edit change it and writes it all back. QJsonObject sorts its keys,
// so the order and layout of the file may change along with the edited field.
void edit_json(const QString &path, const std::function<void(QJsonObject &)> &edit)
{
    QJsonObject o = QJsonDocument::fromJson(read(path)).object();
    edit(o);
    write(path, QJsonDocument(o).toJson());
}

struct Broken
{
    const char *what;
    // Empty when the message is to name the folder itself, as when no weights file is found.
    const char *file; // named in the message
    const char *reason; // part of the message
    // Gets the path of the folder copy and spoils it before the load.
    std::function<void(const QString &)> damage;
};

TEST(LocalModelFolder, BrokenFoldersFailWithTheFileAndTheReason)
{
    // These four helpers return closures that run later, in the loop below, so they capture by
    // value; a reference to a parameter would dangle by then. The name pointers refer to string
    // literals, which outlive the table.
    auto config = [](std::function<void(QJsonObject &)> edit) {
        return [edit](const QString &f) { edit_json(f + QStringLiteral("/config.json"), edit); };
    };
    auto remove = [](const char *name) {
        return [name](const QString &f) { QFile::remove(f + QLatin1Char('/') + QLatin1String(name)); };
    };
    auto replace = [](const char *name, QByteArray bytes) {
        return [name, bytes](const QString &f) { write(f + QLatin1Char('/') + QLatin1String(name), bytes); };
    };
    // A negative keep counts from the end: -100 drops the last 100 bytes, while 40 keeps the first
    // 40. The old bytes are read before write opens the file, which empties it.
    auto truncate = [](const char *name, int keep) {
        return [name, keep](const QString &f) {
            const QString p = f + QLatin1Char('/') + QLatin1String(name);
            write(p, read(p).left(keep < 0 ? read(p).size() + keep : keep));
        };
    };

    // Each entry damages an otherwise loadable folder. The expected file is the one where the
    // fault shows, which need not be the one changed: encoder_layers = 3 in config.json is
    // reported as a tensor missing from model.safetensors.
    const std::vector<Broken> cases = {
        {"no config", "config.json", "文件不存在", remove("config.json")},
        {"config not JSON", "config.json", "JSON 格式错误", replace("config.json", "{\"d_model\": 16,")},
        {"config with BOM", "config.json", "BOM", [](const QString &f) {
             // The JSON after the mark stays valid, so the mark alone must cause the failure.
             const QString p = f + QStringLiteral("/config.json");
             write(p, "\xEF\xBB\xBF" + read(p));
         }},
        {"config an array", "config.json", "JSON 对象", replace("config.json", "[1, 2]")},
        {"no d_model", "config.json", "缺少字段 d_model", config([](QJsonObject &o) { o.remove("d_model"); })},
        {"d_model text", "config.json", "d_model 应为整数", config([](QJsonObject &o) { o["d_model"] = "16"; })},
        {"d_model fraction", "config.json", "d_model 应为整数", config([](QJsonObject &o) { o["d_model"] = 16.5; })},
        {"heads not dividing", "config.json", "整除", config([](QJsonObject &o) { o["encoder_attention_heads"] = 3; })},
        {"absurd positions", "config.json", "max_position_embeddings", config([](QJsonObject &o) {
             o["max_position_embeddings"] = 1e12;
         })},
        {"eos outside vocabulary", "config.json", "eos_token_id", config([](QJsonObject &o) { o["eos_token_id"] = 100000; })},
        {"negative pad", "config.json", "pad_token_id", config([](QJsonObject &o) { o["pad_token_id"] = -1; })},
        {"unknown activation", "config.json", "激活函数", config([](QJsonObject &o) { o["activation_function"] = "mish"; })},
        {"pre-norm layers", "config.json", "normalize_before", config([](QJsonObject &o) { o["normalize_before"] = true; })},
        {"final layer norm", "config.json", "add_final_layer_norm", config([](QJsonObject &o) { o["add_final_layer_norm"] = true; })},
        {"learned positions", "config.json", "static_position_embeddings", config([](QJsonObject &o) {
             o["static_position_embeddings"] = false;
         })},
        {"separate vocabularies", "config.json", "不同词表", config([](QJsonObject &o) {
             o["share_encoder_decoder_embeddings"] = false;
         })},
        {"bad words not lists", "generation_config.json", "bad_words_ids", [](const QString &f) {
             edit_json(f + QStringLiteral("/generation_config.json"), [](QJsonObject &o) { o["bad_words_ids"] = 5; });
         }},
        {"zero beams", "generation_config.json", "num_beams", [](const QString &f) {
             edit_json(f + QStringLiteral("/generation_config.json"), [](QJsonObject &o) { o["num_beams"] = 0; });
         }},
        {"more layers than weights", "model.safetensors", "缺少张量 model.encoder.layers.2",
         config([](QJsonObject &o) { o["encoder_layers"] = 3; })},
        {"fewer layers than weights", "model.safetensors", "层数", config([](QJsonObject &o) { o["decoder_layers"] = 1; })},
        {"other width than weights", "model.safetensors", "形状为", config([](QJsonObject &o) {
             o["d_model"] = 32;
             o["encoder_ffn_dim"] = 32;
         })},
        {"other vocabulary size", "model.safetensors", "形状为", config([](QJsonObject &o) {
             // Both sizes get the same new value, so they agree with each other and the mismatch
             // shows against the tensor shapes.
             o["vocab_size"] = o["vocab_size"].toInt() + 1;
             o["decoder_vocab_size"] = o["vocab_size"];
         })},
        {"no weights", "", "缺少权重文件", remove("model.safetensors")},
        {"weights truncated", "model.safetensors", "数据范围超出文件", truncate("model.safetensors", -100)},
        {"weights header cut", "model.safetensors", "文件头", truncate("model.safetensors", 40)},
        {"weights empty", "model.safetensors", "截断", replace("model.safetensors", "")},
        {"no vocabulary", "vocab.json", "文件不存在", remove("vocab.json")},
        {"vocabulary id too large", "vocab.json", "编号无效", [](const QString &f) {
             edit_json(f + QStringLiteral("/vocab.json"), [](QJsonObject &o) { o["zzz"] = 99999; });
         }},
        {"vocabulary id repeated", "vocab.json", "重复", [](const QString &f) {
             edit_json(f + QStringLiteral("/vocab.json"), [](QJsonObject &o) { o["zzz"] = 0; });
         }},
        {"vocabulary far larger than the model's", "vocab.json", "文件过大", [](const QString &f) {
             edit_json(f + QStringLiteral("/vocab.json"), [](QJsonObject &o) {
                 // 1 << 20 is 1,048,576 characters. The value is not even a number, yet the
                 // expected message is about the file's size, so that check has to come before the
                 // entries are examined.
                 o["padding"] = QString(1 << 20, QLatin1Char('x'));
             });
         }},
        {"vocabulary without <unk>", "vocab.json", "<unk>", [](const QString &f) {
             edit_json(f + QStringLiteral("/vocab.json"), [](QJsonObject &o) { o.remove("<unk>"); });
         }},
        {"no source tokenizer", "source.spm", "文件不存在", remove("source.spm")},
        {"no target tokenizer", "target.spm", "文件不存在", remove("target.spm")},
        {"source tokenizer garbage", "source.spm", "SentencePiece", replace("source.spm", QByteArray(300, '\x7f'))},
        {"target tokenizer truncated", "target.spm", "SentencePiece", truncate("target.spm", 1000)},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one damage from leaking into the next or into the
        // shared tiny model.
        const QString folder = copy_folder(tiny_model());
        c.damage(folder);
        const QString message = load_failure(folder);
        EXPECT_TRUE(message.startsWith(QStringLiteral("本地模型加载失败："))) << message.toStdString();
        // An empty file field selects the folder. The full-width colon expected after the path
        // makes sure the name ends there, so a message about a file inside the folder does not
        // pass for one about the folder.
        const QString named = *c.file ? folder + QLatin1Char('/') + QLatin1String(c.file) : folder;
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(named) + QStringLiteral("：")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

TEST(LocalModelFolder, MissingFolderNamesIt)
{
    const QString folder = copy_folder(tiny_model()) + QStringLiteral("/absent");
    EXPECT_EQ(load_failure(folder),
              QStringLiteral("本地模型加载失败：%1：模型文件夹不存在").arg(QDir::toNativeSeparators(folder)));
    // chopped(6) cuts "absent" and leaves the slash, so .../absent becomes .../config.json, which
    // exists but is no folder.
    const QString file = folder.chopped(6) + QStringLiteral("config.json");
    EXPECT_TRUE(load_failure(file).contains(QStringLiteral("不是文件夹")));
}

TEST(LocalModelFolder, WrittenVocabularyHoldsEveryIdUnderAPieceOfItsOwn)
{
    // Room for filler pieces beyond what the tokenizers give.
    qm::tools::MarianFolderSpec spec;
    spec.vocab_size = 600;
    const QString folder = make_folder(spec);
    QFile f(folder + QStringLiteral("/vocab.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject vocab = QJsonDocument::fromJson(f.readAll()).object();
    // Keys of a JSON object are unique, so 600 keys here and 600 distinct ids below mean that no
    // piece was lost to an equal spelling and no two share an id.
    EXPECT_EQ(vocab.size(), 600);
    QSet<int> ids;
    for (auto it = vocab.begin(); it != vocab.end(); ++it) {
        // A replacement character would point to a piece whose bytes were not valid UTF-8 when
        // turned into text.
        EXPECT_FALSE(it.key().contains(QChar::ReplacementCharacter)) << it.key().toStdString();
        ids.insert(it.value().toInt());
    }
    EXPECT_EQ(ids.size(), 600);
    EXPECT_GE(vocab_id(folder, QStringLiteral("\u2581filler0")), 0);
    EXPECT_GE(vocab_id(folder, QStringLiteral("\u2581filler1")), 0);
}

TEST(LocalModelFolder, OptionalPartsMayBeAbsent)
{
    // No generation_config.json and no bias or position tensors: the config's own settings
    // and the fixed sinusoids serve.
    const QString folder = copy_folder(tiny_model());
    // If the removal failed, the load would prove nothing about a missing file, so it must succeed
    // first.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/generation_config.json")));
    auto model = LocalModel::load(folder);
    // Any non-null text will do; the translation itself is not compared.
    EXPECT_FALSE(model->translate(QStringLiteral("Iron Ingot"), qm::translate::Deadline::never()).isNull());
}

} // namespace
} // namespace qm::test
