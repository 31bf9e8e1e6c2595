/*
 * Loads a zipped state dict into a TensorStore. The pickle is located and parsed first, since it
 * names the storages and gives each tensor's type, shape, stride and offset. Each storage is then
 * read into a shared buffer when a tensor first refers to it, and the store's entries point into
 * those buffers. Sizes are checked before the matching allocation, and a failed check ends the
 * load through fail_load.
 */
#include "common/translate/local/torch_archive.h"

#include "common/translate/local/load_failure.h"
#include "common/translate/local/state_dict_pickle.h"
#include "common/sources/zip_handle.h"

#include <zip.h>

#include <cstring>
#include <map>

#include <unistd.h>

namespace qm::translate::local {

namespace {

using qm::sources::ZipHandle;

// Checked before the buffer is allocated; it also keeps the size within the int that the
// QByteArray is built with.
constexpr zip_uint64_t kMaxPickleBytes = 64u << 20;

// Reads one whole entry into `out`, checking the size the directory announces.
bool read_entry(zip_t *zip, zip_int64_t index, zip_uint64_t size, unsigned char *out)
{
    zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!f)
        return false;
    zip_uint64_t done = 0;
    bool ok = true;
    // zip_fread may deliver less than asked, so reading goes on until the announced size is
    // reached; a 0 before that means the entry is too short.
    while (done < size) {
        const zip_int64_t n = zip_fread(f, out + done, size - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += zip_uint64_t(n);
    }
    // A stored entry longer than its directory says would be a lie too.
    unsigned char extra;
    if (ok && zip_fread(f, &extra, 1) != 0)
        ok = false;
    zip_fclose(f);
    return ok;
}

} // namespace

TensorStore read_torch_archive(const QString &path, uint64_t max_bytes)
{
    // Only a regular file, of any size; libzip reads it through this descriptor, so nothing
    // swapped in at the path can block.
    const auto file = open_model_file(path);
    // pread leaves the descriptor's position alone, so libzip still finds it at the start. A file
    // under four bytes fails on the short count.
    char magic[4] = {};
    if (::pread(file->descriptor(), magic, sizeof magic, 0) != ssize_t(sizeof magic)
        || std::memcmp(magic, "PK\x03\x04", 4) != 0)
        fail_load(path, QStringLiteral("不是 zip 格式的 PyTorch 权重文件（旧格式不受支持）"));
    int error = 0;
    // On failure zip_fdopen leaves the descriptor with its caller, so `file` must not release it
    // before the null check has passed.
    ZipHandle zip(zip_fdopen(file->descriptor(), 0, &error));
    if (!zip)
        fail_load(path, QStringLiteral("zip 文件损坏"));
    file->release(); // libzip closed it, reading through a copy of its own

    // The pickle sits in a top folder whose name varies with how the file was saved.
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    std::string prefix;
    zip_int64_t pickle_index = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        if (!name)
            continue;
        const std::string n(name);
        const std::string tail = "data.pkl";
        // The name must match as a whole path component: "model/data.pkl" gives the prefix
        // "model/", a bare "data.pkl" an empty one, and "mydata.pkl" is passed over. The first
        // match wins.
        if (n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0
            && (n.size() == tail.size() || n[n.size() - tail.size() - 1] == '/')) {
            prefix = n.substr(0, n.size() - tail.size());
            pickle_index = i;
            break;
        }
    }
    if (pickle_index < 0)
        fail_load(path, QStringLiteral("压缩包中缺少 data.pkl"));

    auto entry_size = [&](zip_int64_t index) -> zip_uint64_t {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            fail_load(path, QStringLiteral("zip 文件损坏"));
        return st.size;
    };

    // The entry is optional: without it the data is taken as little-endian.
    const zip_int64_t order = zip_name_locate(zip.get(), (prefix + "byteorder").c_str(), 0);
    if (order >= 0) {
        const zip_uint64_t n = entry_size(order);
        std::string text(size_t(std::min<zip_uint64_t>(n, 16)), '\0');
        if (n > 16 || !read_entry(zip.get(), order, n, reinterpret_cast<unsigned char *>(text.data())))
            fail_load(path, QStringLiteral("zip 文件损坏"));
        if (text != "little")
            fail_load(path, QStringLiteral("不支持大端字节序的权重"));
    }

    const zip_uint64_t pickle_size = entry_size(pickle_index);
    if (pickle_size > kMaxPickleBytes)
        fail_load(path, QStringLiteral("data.pkl 过大"));
    QByteArray pickle(int(pickle_size), Qt::Uninitialized);
    if (!read_entry(zip.get(), pickle_index, pickle_size, reinterpret_cast<unsigned char *>(pickle.data())))
        fail_load(path, QStringLiteral("无法读取 data.pkl"));
    const std::vector<PickledTensor> tensors = read_state_dict_pickle(pickle, path);

    TensorStore store(path);
    // Tied weights share one storage; each storage file is read once.
    struct Storage
    {
        std::shared_ptr<std::vector<float>> buffer; // float-aligned bytes
        zip_uint64_t bytes = 0;
        QString dtype;
    };
    std::map<std::string, Storage> storages;
    uint64_t announced = 0;
    for (const PickledTensor &t : tensors) {
        const QString name = QString::fromStdString(t.name);
        const size_t elem = dtype_size(t.dtype_name);
        auto it = storages.find(t.storage_key);
        if (it == storages.end()) {
            const zip_int64_t index = zip_name_locate(zip.get(), (prefix + "data/" + t.storage_key).c_str(), 0);
            if (index < 0)
                fail_load(path, QStringLiteral("张量 %1 的存储数据缺失").arg(name));
            const zip_uint64_t size = entry_size(index);
            // An element is at most 8 bytes, so the first test keeps the product from wrapping; a
            // negative count turns into a huge unsigned value and fails there too. 1000 F16
            // elements must come to exactly 2000 bytes.
            if (uint64_t(t.storage_elements) > UINT64_MAX / 8 || size != uint64_t(t.storage_elements) * elem)
                fail_load(path, QStringLiteral("张量 %1 的存储数据长度不符").arg(name));
            // announced never exceeds max_bytes, so this subtraction cannot wrap as a sum could:
            // with a limit of 100 and 60 taken, a storage of 50 fails against the 40 left.
            if (size > max_bytes - announced)
                fail_load(path, QStringLiteral("存储数据总量超出 config.json 所写模型的大小"));
            announced += size;
            Storage s;
            // Rounds up to whole floats, so 7 bytes get 2 floats. The float alignment lets
            // TensorStore::floats return F32 data in place.
            s.buffer = std::make_shared<std::vector<float>>(size_t((size + 3) / 4));
            s.bytes = size;
            s.dtype = t.dtype_name;
            if (size > 0 && !read_entry(zip.get(), index, size, reinterpret_cast<unsigned char *>(s.buffer->data())))
                fail_load(path, QStringLiteral("张量 %1 的存储数据无法读取").arg(name));
            store.keep(s.buffer);
            it = storages.emplace(t.storage_key, std::move(s)).first;
        }
        const Storage &s = it->second;
        // The length was checked with the element size of the first tensor using this storage.
        // Reading F16 data as F32 through a second tensor would run past the end of the buffer.
        if (s.dtype != t.dtype_name)
            fail_load(path, QStringLiteral("张量 %1 的存储类型不一致").arg(name));

        // Only dense row-major tensors: that is how a state dict is saved.
        const int64_t count = element_count(t.shape, t.storage_elements);
        int64_t expect = 1;
        bool dense = count >= 0;
        // Walks from the last dimension outwards, where each stride must equal the product of the
        // dimensions after it: [2, 3] needs strides [3, 1]. A dimension of size 1 is never stepped
        // along, so its stride may be anything.
        for (size_t d = t.shape.size(); dense && d-- > 0;) {
            if (t.shape[d] != 1 && t.stride[d] != expect)
                dense = false;
            expect *= t.shape[d];
        }
        if (!dense)
            fail_load(path, QStringLiteral("张量 %1 不是连续存放的").arg(name));
        // Offset and count are in elements. Subtracting after the offset is known to be in range
        // avoids an overflowing sum: offset 90 and count 20 fail in a storage of 100.
        if (t.offset < 0 || t.offset > t.storage_elements || count > t.storage_elements - t.offset)
            fail_load(path, QStringLiteral("张量 %1 超出其存储范围").arg(name));

        TensorEntry e;
        e.dtype_name = t.dtype_name;
        e.dtype = dtype_from_name(t.dtype_name);
        e.shape = t.shape;
        e.bytes = reinterpret_cast<const unsigned char *>(s.buffer->data()) + size_t(t.offset) * elem;
        e.size = size_t(count) * elem;
        store.add(t.name, std::move(e));
    }
    return store;
}

} // namespace qm::translate::local
