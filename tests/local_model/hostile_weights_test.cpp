// Weights files made to break the reader: forged safetensors headers, pickles that name
// other code or build odd structures, archives whose storages lie, and random damage. Every
// one must end in the load failure (or load), never in a crash or an out-of-bounds read.
#include "model_probe.h"
#include "support/file_fixtures.h"

#include "common/error.h"
#include "common/translate/local/local_model.h"
#include "common/translate/local/sequence_search.h"
#include "common/translate/local/state_dict_pickle.h"

#include "support/tiny_models.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>

namespace qm::test {
namespace {

using namespace qm::translate::local;
using qm::translate::Deadline;
using qm::translate::LocalModel;

// A file that can't be opened reads as empty. Callers index the first eight bytes of the result
// directly, so the path must name an existing weights file.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces the earlier content, which lets one folder be rewritten round after round. The
// assertion leaves only this helper, not the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The lowest n bytes of v, least significant first: le(258, 4) gives 02 01 00 00. The shift limits
// n to 8.
QByteArray le(uint64_t v, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += char((v >> (8 * i)) & 0xff);
    return out;
}

// A safetensors file with this JSON header and this much data after it.
QByteArray safetensors(const QByteArray &header, int data_bytes)
{
    // The length prefix counts the header alone, neither itself nor the data: a header of "[]"
    // with no data makes a file of 10 bytes.
    return le(uint64_t(header.size()), 8) + header + QByteArray(data_bytes, '\0');
}

TEST(LocalModelHostile, ForgedSafetensorsHeaders)
{
    // The reason is only a fragment of the expected message, so wording around it may change
    // without touching the table.
    struct Case
    {
        const char *what;
        QByteArray file;
        const char *reason;
    };
    // Each header breaks one rule, so the reason tells which check refused it. In the overflowing
    // shape, 2^32 * 2^32 * 4 wraps to 0 in 64 bits and would agree with the empty range [0, 0] if
    // the product were not checked. Shape [3] of F32 needs 12 bytes while its offsets cover 8. The
    // last file is well formed and fails only because the model's own tensors are absent.
    const std::vector<Case> cases = {
        {"header length past the end", le(uint64_t(1) << 62, 8) + "{}", "文件头长度无效"},
        {"header far larger than any model's", safetensors(QByteArray(17 << 20, ' ') + "{}", 0), "文件头长度无效"},
        {"header not JSON", safetensors("{\"a\":", 0), "文件头不是有效的 JSON"},
        {"header a list", safetensors("[]", 0), "文件头不是有效的 JSON"},
        {"entry not an object", safetensors(R"({"x": 5})", 0), "描述无效"},
        {"no offsets", safetensors(R"({"x": {"dtype": "F32", "shape": [1]}})", 4), "描述无效"},
        {"end before begin", safetensors(R"({"x": {"dtype": "F32", "shape": [1], "data_offsets": [8, 4]}})", 8),
         "数据范围超出文件"},
        {"end past the data", safetensors(R"({"x": {"dtype": "F32", "shape": [4], "data_offsets": [0, 16]}})", 12),
         "数据范围超出文件"},
        {"negative dimension", safetensors(R"({"x": {"dtype": "F32", "shape": [-1], "data_offsets": [0, 4]}})", 4),
         "形状无效"},
        {"too many dimensions",
         safetensors(R"({"x": {"dtype": "F32", "shape": [1, 1, 1, 1, 1, 1, 1, 1, 1], "data_offsets": [0, 4]}})", 4),
         "形状无效"},
        {"overflowing shape",
         safetensors(R"({"x": {"dtype": "F32", "shape": [4294967296, 4294967296, 4], "data_offsets": [0, 0]}})", 0),
         "长度与形状不符"},
        {"length not the shape's", safetensors(R"({"x": {"dtype": "F32", "shape": [3], "data_offsets": [0, 8]}})", 8),
         "长度与形状不符"},
        {"unknown type", safetensors(R"({"x": {"dtype": "Q4", "shape": [1], "data_offsets": [0, 1]}})", 1), "元素类型 Q4"},
        {"valid file of other tensors", safetensors(R"({"x": {"dtype": "F32", "shape": [1], "data_offsets": [0, 4]}})", 4),
         "缺少张量"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The forged file goes into a fresh copy, since the folder of tiny_model() also serves the
        // other tests.
        const QString folder = copy_folder(tiny_model());
        write(folder + QStringLiteral("/model.safetensors"), c.file);
        const QString message = load_failure(folder);
        EXPECT_TRUE(message.startsWith(QStringLiteral("本地模型加载失败："))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// Rewrites the tiny model's weights with a header one byte longer, so that every float sits
// at an odd address; and with the bias tensor given another element type.
TEST(LocalModelHostile, MisalignedAndRetypedTensors)
{
    const QByteArray original = read(tiny_model() + QStringLiteral("/model.safetensors"));
    uint64_t n = 0;
    // Goes from the last length byte to the first because the number is little-endian: 02 01 00 …
    // gives 258. Without the uchar cast, a byte of 0x80 or more could be sign-extended and spoil
    // the bits above it.
    for (int i = 7; i >= 0; --i)
        n = (n << 8) | uchar(original[i]);
    const QByteArray header = original.mid(8, int(n));
    const QByteArray data = original.mid(int(8 + n));

    const QString shifted = copy_folder(tiny_model());
    // The added space is legal JSON whitespace, and data_offsets count from the end of the header,
    // so only the length prefix has to change with it.
    write(shifted + QStringLiteral("/model.safetensors"), le(n + 1, 8) + header + ' ' + data);
    EXPECT_EQ(LocalModel::load(shifted)->translate(QStringLiteral("Iron Ingot"), Deadline::never()),
              LocalModel::load(tiny_model())->translate(QStringLiteral("Iron Ingot"), Deadline::never()));

    QJsonObject h = QJsonDocument::fromJson(header.trimmed()).object();
    QJsonObject bias = h.value(QStringLiteral("final_logits_bias")).toObject();
    // I32 is as wide as F32, so shape and byte range still agree and the element type is all that
    // is left to refuse.
    bias[QStringLiteral("dtype")] = QStringLiteral("I32");
    h[QStringLiteral("final_logits_bias")] = bias;
    QByteArray retyped = QJsonDocument(h).toJson(QJsonDocument::Compact);
    const QString folder = copy_folder(tiny_model());
    // Writing the JSON anew can change its length, so the prefix is computed from the new header;
    // the data stays as it was.
    write(folder + QStringLiteral("/model.safetensors"), le(uint64_t(retyped.size()), 8) + retyped + data);
    EXPECT_TRUE(load_failure(folder).contains(QStringLiteral("final_logits_bias 的元素类型 I32 不受支持")));
}

// One script call writes both folders' weights. Comparing its two outputs with each other, rather
// than with the original weights, keeps the precision lost in rounding out of the result, so the
// logits can be required to be exactly equal.
TEST(LocalModelHostile, HalfPrecisionWeightsMatchTheirFloatValues)
{
    for (const char *kind : {"F16", "BF16"}) {
        SCOPED_TRACE(kind);
        const QString low = copy_folder(tiny_model());
        const QString rounded = copy_folder(tiny_model());
        run_script(QStringLiteral("retype_safetensors.py"),
                   {tiny_model() + QStringLiteral("/model.safetensors"), low + QStringLiteral("/model.safetensors"),
                    rounded + QStringLiteral("/model.safetensors"), QString::fromLatin1(kind)});
        OpenedModel a = open_model(low);
        OpenedModel b = open_model(rounded);
        const std::vector<int> ids = a.tokenizer->encode(QStringLiteral("Hold shift for more information."));
        Matrix la, lb;
        // Only step 0 is kept: later steps also depend on the tokens chosen before them. Both
        // networks get the same ids, from one tokenizer.
        generate(*a.network, ids, a.config.generation, Deadline::never(), [&](int s, const Matrix &l) { if (s == 0) la = l; });
        generate(*b.network, ids, b.config.generation, Deadline::never(), [&](int s, const Matrix &l) { if (s == 0) lb = l; });
        EXPECT_EQ(la, lb);
    }
}

// NaN compares false with every number, so a search that trusts comparisons alone might never find
// a best token or an end. No deadline is set, so the call has to finish by itself.
TEST(LocalModelHostile, NonFiniteWeightsStillEndTheCall)
{
    const QByteArray original = read(tiny_model() + QStringLiteral("/model.safetensors"));
    for (float poison : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Every float of the file after the header becomes the poison value.
        uint64_t n = 0;
        for (int i = 7; i >= 0; --i)
            n = (n << 8) | uchar(original[i]);
        QByteArray bytes = original;
        // The data starts after the 8 length bytes and the n header bytes. The copy goes through
        // memcpy because that position need not be a multiple of four, and the bound leaves out a
        // last partial float.
        for (qsizetype at = qsizetype(8 + n); at + 4 <= bytes.size(); at += 4)
            std::memcpy(bytes.data() + at, &poison, 4);
        const QString folder = copy_folder(tiny_model());
        write(folder + QStringLiteral("/model.safetensors"), bytes);
        // Loading must succeed as well: an exception here would fail the test, as non-finite
        // values are not a reason to refuse a file.
        auto model = LocalModel::load(folder);
        EXPECT_NO_THROW(model->translate(QStringLiteral("Iron Ingot"), Deadline::never()));
    }
}

// --- PyTorch archives -------------------------------------------------------------------

// A byte string literal with its embedded NUL bytes.
template <size_t N>
QByteArray raw(const char (&s)[N])
{
    // N includes the terminating NUL, hence N - 1. Converting from a plain char pointer would stop
    // at the first NUL, which a four-byte length such as 01 00 00 00 already contains.
    return QByteArray(s, int(N - 1));
}

// Pickle's text opcode: X, a four-byte little-endian length, then the bytes. str("cpu") gives X,
// 03 00 00 00, cpu.
QByteArray str(const QByteArray &s)
{
    return 'X' + le(uint64_t(s.size()), 4) + s;
}
// Pickle's J opcode holds a signed 32-bit number, so only values from -2^31 to 2^31 - 1 arrive
// unchanged.
QByteArray integer(int64_t v)
{
    return 'J' + le(uint64_t(uint32_t(int32_t(v))), 4);
}
// The mark "(" and the closing "t" make a tuple of everything between them, so any number of
// dimensions works, even none.
QByteArray ints(const std::vector<int64_t> &values)
{
    QByteArray out = "(";
    for (int64_t v : values)
        out += integer(v);
    return out + 't';
}

// The defaults describe a sound tensor: four floats from offset 0, which is 16 bytes of storage. A
// case overrides only what it forges. Offset and stride count elements, not bytes.
struct PickledEntry
{
    QByteArray name = "final_logits_bias";
    // Names the storage's file in the archive: key 0 belongs to archive/data/0.
    QByteArray key = "0";
    QByteArray storage_type = "FloatStorage";
    int64_t storage_elements = 4;
    int64_t offset = 0;
    std::vector<int64_t> shape{4};
    std::vector<int64_t> stride{1};
};

// The pickle of a one-tensor state dict, in the form torch writes.
QByteArray state_dict(const PickledEntry &e)
{
    // Read as a stack program: an empty OrderedDict, a mark, the tensor's name, the rebuild
    // function and its arguments, then R calls the function and u stores the pair. The inner tuple
    // ending in tQ is the persistent id that points to the storage. The literals are split after
    // \x02 and \x89 because a hex escape would otherwise swallow the c that follows.
    return "\x80\x02" "ccollections\nOrderedDict\n)R(" + str(e.name) + "ctorch._utils\n_rebuild_tensor_v2\n((" + str("storage")
           + "ctorch\n" + e.storage_type + '\n' + str(e.key) + str("cpu") + integer(e.storage_elements) + "tQ"
           + integer(e.offset) + ints(e.shape) + ints(e.stride) + "\x89" "ccollections\nOrderedDict\n)RtRu.";
}

QString torch_folder(const std::vector<ZipEntry> &entries)
{
    const QString folder = copy_folder(tiny_model());
    // The archive is read only when there is no safetensors file; left in place, the intact
    // weights would load and the forged ones would go unnoticed.
    QFile::remove(folder + QStringLiteral("/model.safetensors"));
    write_zip(folder + QStringLiteral("/pytorch_model.bin"), entries);
    return folder;
}

// These streams go straight to the pickle reader, with no folder or zip around them. The file name
// passed in only has to reappear in the message.
TEST(LocalModelHostile, PicklesOutsideTheStateDictSubsetAreRefused)
{
    struct Case
    {
        const char *what;
        QByteArray pickle;
        const char *reason;
    };
    const QByteArray oc = "ccollections\nOrderedDict\n";
    // Several cases are small inputs that ask for much. The string announces 0x7fffffff bytes and
    // brings three; each \x85 wraps the value before it in one more tuple, 100000 levels deep; six
    // lists' worth of 100000 None values make 600000 objects; and 600000 memo entries all hold one
    // and the same value.
    std::vector<Case> cases = {
        {"shell command", raw("cos\nsystem\n(X\x07\0\0\0echo hittR."), "不允许的对象 os.system"},
        {"eval by stack global", "\x80\x04" + str("builtins") + str("eval") + "\x93" ")R.", "不允许的对象 builtins.eval"},
        {"object construction", "\x80\x02" + oc + raw("(X\x01\0\0\0atR."), "不允许的调用"},
        {"old INST opcode", "(ios\nsystem\n.", "不支持的操作码 0x69"},
        {"empty stream", "", "数据被截断"},
        {"no STOP", "\x80\x02}", "数据被截断"},
        {"string longer than the data", "\x80\x02X\xff\xff\xff\x7f" "abc", "数据被截断"},
        {"unknown memo", "\x80\x02h\x05.", "不存在的备忘项"},
        {"stack underflow", "\x80\x02t.", "缺少标记"},
        {"pop past a mark", "\x80\x02(s.", "栈为空"},
        {"deep nesting", "\x80\x02)" + QByteArray(100000, '\x85') + '.', "嵌套过深"},
        {"more values than any state dict", "\x80\x04]" + QByteArray("(" + QByteArray(100000, 'N') + "e").repeated(6) + ".",
         "对象过多"},
        {"memo larger than any state dict", "\x80\x04N" + QByteArray(600000, '\x94') + ".", "备忘表过大"},
        {"dict inside itself", raw("\x80\x02}q\x00h\x00h\x00s."), "不允许的对象结构"},
        {"two lists in a cycle", raw("\x80\x02]q\x00]q\x01h\x00" "a0h\x01" "a."), "不允许的对象结构"},
        {"leftover stack", "\x80\x02}}.", "数据结尾无效"},
        {"not a dict", "\x80\x02]." , "不是张量字典"},
        {"value not a tensor", raw("\x80\x02}X\x01\0\0\0aK\x01s."), "不是张量字典"},
        {"tensor without storage", "\x80\x02}" + str("x") + raw("ctorch._utils\n_rebuild_tensor_v2\n(K\x00K\x00)))\x89") + oc + ")RtRs.",
         "无效的张量"},
        {"forged persistent id", "\x80\x02}" + str("x") + raw("(X\x07\0\0\0storageK\x01tQs."), "无效的存储引用"},
        {"future protocol", "\x80\x09.", "协议版本过高"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read_state_dict_pickle(c.pickle, QStringLiteral("pytorch_model.bin"));
            // Reached only when the reader returned normally. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("本地模型加载失败：pytorch_model.bin："))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
    }
}

TEST(LocalModelHostile, ArchivesWhoseStoragesLie)
{
    // Matches the default entry: 4 elements of 4 bytes.
    const QByteArray four_floats(16, '\0');
    struct Case
    {
        const char *what;
        std::vector<ZipEntry> entries;
        const char *reason;
    };
    PickledEntry past_end;
    // Elements 2 to 5 of a storage that has 4.
    past_end.offset = 2;
    PickledEntry strided;
    strided.shape = {2, 2};
    // A row-by-row 2x2 tensor has strides {2, 1}. These are the transposed ones; the highest
    // element is 1 + 2 = 3, still inside the storage, so only the layout can be refused.
    strided.stride = {1, 2};
    PickledEntry big;
    // Announces 4 MiB of floats where the archive holds 16 bytes.
    big.storage_elements = 1 << 20;
    PickledEntry huge_shape;
    huge_shape.shape = {int64_t(1) << 31, int64_t(1) << 31};
    huge_shape.stride = {int64_t(1) << 31, 1};
    PickledEntry half;
    // Half elements take 2 bytes, so 4 of them need 8 bytes, not the 16 stored.
    half.storage_type = "HalfStorage";
    PickledEntry path_key;
    // Must end like a key whose file is simply not in the archive.
    path_key.key = "../../config.json";
    // A storage that inflates to far more than this model can need, from a small file.
    PickledEntry bomb;
    // 4 * 2^20 floats are 16 MiB, exactly the size of the zeros below. The length check therefore
    // passes and the limit on the total has to refuse it.
    bomb.storage_elements = 4 << 20;
    bomb.shape = {4 << 20};
    const QByteArray zeros(16 << 20, '\0');
    // The last case uses the default entry unchanged and gets as far as the missing tensors, which
    // shows that the other refusals come from what each case altered.
    const std::vector<Case> cases = {
        {"not a zip", {}, "不是 zip 格式"},
        {"no data.pkl", {{"archive/data/0", four_floats}}, "缺少 data.pkl"},
        {"storage file missing", {{"archive/data.pkl", state_dict({})}}, "存储数据缺失"},
        {"storage shorter than announced", {{"archive/data.pkl", state_dict(big)}, {"archive/data/0", four_floats}},
         "存储数据长度不符"},
        {"tensor past its storage", {{"archive/data.pkl", state_dict(past_end)}, {"archive/data/0", four_floats}},
         "超出其存储范围"},
        {"overflowing shape", {{"archive/data.pkl", state_dict(huge_shape)}, {"archive/data/0", four_floats}},
         "不是连续存放的"},
        {"strided tensor", {{"archive/data.pkl", state_dict(strided)}, {"archive/data/0", four_floats}}, "不是连续存放的"},
        {"storage of another size", {{"archive/data.pkl", state_dict(half)}, {"archive/data/0", four_floats}},
         "存储数据长度不符"},
        {"storages larger than the model", {{"archive/data.pkl", state_dict(bomb)}, {"archive/data/0", zeros}},
         "存储数据总量超出"},
        {"key that climbs out", {{"archive/data.pkl", state_dict(path_key)}, {"archive/data/0", four_floats}},
         "存储数据缺失"},
        {"big-endian", {{"archive/data.pkl", state_dict({})}, {"archive/byteorder", "big"}, {"archive/data/0", four_floats}},
         "大端"},
        {"valid archive of other tensors", {{"archive/data.pkl", state_dict({})}, {"archive/data/0", four_floats}},
         "缺少张量"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString folder;
        // No entries stands for the file that is no zip: the rename puts safetensors bytes under
        // the archive's name and takes the safetensors file away in one step.
        if (c.entries.empty()) {
            folder = copy_folder(tiny_model());
            QFile::rename(folder + QStringLiteral("/model.safetensors"), folder + QStringLiteral("/pytorch_model.bin"));
        } else {
            folder = torch_folder(c.entries);
        }
        const QString message = load_failure(folder);
        EXPECT_TRUE(message.startsWith(QStringLiteral("本地模型加载失败："))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("pytorch_model.bin："))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// Random byte damage to a real safetensors header and a real pickle: the reader either
// accepts the result or refuses it with the load failure.
TEST(LocalModelHostile, RandomDamageNeverCrashes)
{
    // A fixed seed with plain modulo repeats the same damage on every run, so a failing round can
    // be reproduced.
    std::mt19937 rng(2024);
    const QByteArray weights = read(tiny_model() + QStringLiteral("/model.safetensors"));
    uint64_t n = 0;
    for (int i = 7; i >= 0; --i)
        n = (n << 8) | uchar(weights[i]);
    const QString folder = copy_folder(tiny_model());
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = weights;
        // Positions run from 0 to n + 7, the length prefix and the header; the tensor data is
        // never touched.
        for (int k = 0; k < 3; ++k)
            bytes[int(rng() % (n + 8))] = char(rng() % 256);
        write(folder + QStringLiteral("/model.safetensors"), bytes);
        try {
            // Translating as well covers damage that the loader accepts. Only qm::Error is an
            // allowed refusal.
            LocalModel::load(folder)->translate(QStringLiteral("Iron Ingot"), Deadline::never());
        } catch (const qm::Error &) {
        }
    }

    const QString torch = copy_folder(tiny_model());
    run_script(QStringLiteral("to_torch_archive.py"),
               {tiny_model() + QStringLiteral("/model.safetensors"), torch + QStringLiteral("/pytorch_model.bin")});
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(torch + QStringLiteral("/pytorch_model.bin")).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "archive/data.pkl", 0, &st), 0);
    // st.size is the uncompressed size, so the buffer fits the whole entry.
    QByteArray pickle(int(st.size), '\0');
    zip_file_t *f = zip_fopen(z, "archive/data.pkl", 0);
    ASSERT_EQ(zip_fread(f, pickle.data(), st.size), zip_int64_t(st.size));
    zip_fclose(f);
    // Closes the archive without writing anything back.
    zip_discard(z);
    // The undamaged pickle must be accepted first; otherwise the loop below could pass by refusing
    // every input.
    ASSERT_FALSE(read_state_dict_pickle(pickle, QStringLiteral("p")).empty());
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = pickle;
        const int edits = 1 + int(rng() % 4);
        for (int k = 0; k < edits; ++k)
            bytes[int(rng() % uint32_t(bytes.size()))] = char(rng() % 256);
        // About one round in four is also cut, to a length from 0 to one less than the full size.
        // The cut comes after the edits, whose modulo needs a non-empty array.
        if (rng() % 4 == 0)
            bytes.truncate(int(rng() % uint32_t(bytes.size())));
        try {
            read_state_dict_pickle(bytes, QStringLiteral("p"));
        } catch (const qm::Error &) {
        }
    }
}

} // namespace
} // namespace qm::test
