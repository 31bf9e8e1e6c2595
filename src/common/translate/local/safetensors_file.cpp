/*
 * Builds a TensorStore whose entries point straight into a mapping of the file. The steps depend
 * on their order: the file is opened and mapped, the header length is checked, the JSON is parsed,
 * and a tensor's description is checked in full before its entry is added. The store shares
 * ownership of the mapped file, so the entries' pointers outlive the reading function. Any
 * mismatch ends the load through fail_load.
 */
#include "common/translate/local/safetensors_file.h"

#include "common/translate/local/load_failure.h"

#include <boost/json.hpp>

#include <QFile>

namespace qm::translate::local {

namespace json = boost::json;

namespace {

// The header of a published translation model is a few dozen kilobytes; its parsed form
// takes many times the text, so a forged one is refused long before that matters.
constexpr uint64_t kMaxHeaderBytes = 16u << 20;
// The tensors of a state dict have at most a few dimensions.
constexpr size_t kMaxDims = 8;

// Serves both shape and data_offsets, so a negative or fractional number is refused in either. An
// empty list passes, which as a shape means a scalar.
std::vector<int64_t> read_dims(const json::value &v, const QString &path, const QString &name)
{
    if (!v.is_array() || v.as_array().size() > kMaxDims)
        fail_load(path, QStringLiteral("张量 %1 的形状无效").arg(name));
    std::vector<int64_t> dims;
    for (const json::value &d : v.as_array()) {
        // Boost.JSON can hold an integer as signed or unsigned; both are taken up to INT64_MAX.
        if (d.is_int64() && d.as_int64() >= 0)
            dims.push_back(d.as_int64());
        else if (d.is_uint64() && d.as_uint64() <= uint64_t(INT64_MAX))
            dims.push_back(int64_t(d.as_uint64()));
        else
            fail_load(path, QStringLiteral("张量 %1 的形状无效").arg(name));
    }
    return dims;
}

} // namespace

TensorStore read_safetensors(const QString &path)
{
    // Weights are far larger than any bound of ours: only a regular file, of any size.
    const auto opened = open_model_file(path);
    auto file = std::make_shared<QFile>();
    if (!file->open(opened->descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        fail_load(path, QStringLiteral("无法读取文件"));
    opened->release(); // the QFile closes it now
    const qint64 file_size = file->size();
    if (file_size < 8)
        fail_load(path, QStringLiteral("文件被截断"));
    const uchar *base = file_size > 0 ? file->map(0, file_size) : nullptr;
    if (!base)
        fail_load(path, QStringLiteral("无法映射文件"));

    // Byte 7 is the most significant, so the loop runs downwards: hex bytes 10 01 followed by six
    // zeros give 0x110, or 272.
    uint64_t header_len = 0;
    for (int i = 7; i >= 0; --i)
        header_len = (header_len << 8) | base[i];
    // The size test above keeps this subtraction from wrapping.
    if (header_len > kMaxHeaderBytes || header_len > uint64_t(file_size) - 8)
        fail_load(path, QStringLiteral("文件头长度无效或文件被截断"));

    boost::system::error_code ec;
    json::value header = json::parse(
        json::string_view(reinterpret_cast<const char *>(base + 8), size_t(header_len)), ec);
    if (ec || !header.is_object())
        fail_load(path, QStringLiteral("文件头不是有效的 JSON 对象"));

    // Offsets in the header count from here: after a 272-byte header, offset 0 is file byte 280.
    const uchar *data = base + 8 + header_len;
    const uint64_t data_size = uint64_t(file_size) - 8 - header_len;

    TensorStore store(path);
    // A QFile drops its mappings when destroyed, so the store must share it before any entry is
    // used.
    store.keep(file);
    for (const auto &member : header.as_object()) {
        const QString name = QString::fromUtf8(member.key().data(), int(member.key().size()));
        if (name == QLatin1String("__metadata__"))
            continue;
        if (!member.value().is_object())
            fail_load(path, QStringLiteral("张量 %1 的描述无效").arg(name));
        const json::object &desc = member.value().as_object();
        const json::value *dtype = desc.if_contains("dtype");
        const json::value *shape = desc.if_contains("shape");
        const json::value *offsets = desc.if_contains("data_offsets");
        if (!dtype || !dtype->is_string() || !shape || !offsets)
            fail_load(path, QStringLiteral("张量 %1 的描述无效").arg(name));

        TensorEntry e;
        e.dtype_name = QString::fromUtf8(dtype->as_string().data(), int(dtype->as_string().size()));
        e.dtype = dtype_from_name(e.dtype_name);
        e.shape = read_dims(*shape, path, name);
        const std::vector<int64_t> range = read_dims(*offsets, path, name);
        // Negative values were refused by read_dims, so begin <= end <= data_size holds from here
        // on.
        if (range.size() != 2 || range[0] > range[1] || uint64_t(range[1]) > data_size)
            fail_load(path, QStringLiteral("张量 %1 的数据范围超出文件").arg(name));
        const size_t elem = dtype_size(e.dtype_name);
        if (elem == 0)
            fail_load(path, QStringLiteral("张量 %1 的元素类型 %2 未知").arg(name, e.dtype_name));
        // Ties the shape to the byte range: an F32 tensor of shape [2, 3] needs 6 * 4 = 24 bytes,
        // so offsets [100, 124] pass and [100, 120] fail.
        const int64_t count = element_count(e.shape, int64_t(data_size));
        if (count < 0 || uint64_t(count) * elem != uint64_t(range[1] - range[0]))
            fail_load(path, QStringLiteral("张量 %1 的数据长度与形状不符").arg(name));
        e.bytes = data + range[0];
        e.size = size_t(range[1] - range[0]);
        store.add(std::string(member.key().data(), member.key().size()), std::move(e));
    }
    return store;
}

} // namespace qm::translate::local
