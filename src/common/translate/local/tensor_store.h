// The tensors of a weights file, by name, with their element type, shape and bytes. The
// bytes are either mapped from the file or owned buffers; nothing is interpreted until a
// tensor is asked for with the shape the model expects.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::translate::local {

enum class DType { F32, F16, BF16, Other };

struct TensorEntry
{
    DType dtype = DType::Other;
    QString dtype_name;
    std::vector<int64_t> shape;
    const unsigned char *bytes = nullptr;
    size_t size = 0; // in bytes, already checked against dtype and shape
};

class TensorStore
{
public:
    explicit TensorStore(QString file) : m_file(std::move(file)) {}
    TensorStore(TensorStore &&) = default;
    TensorStore &operator=(TensorStore &&) = default;

    const QString &file() const { return m_file; }
    bool contains(const std::string &name) const { return m_entries.count(name) != 0; }

    // Float data of a tensor with exactly the expected shape; throws the load failure
    // when it is missing, shaped otherwise or of an element type we cannot read. The pointer
    // stays valid as long as the store.
    const float *floats(const std::string &name, const std::vector<int64_t> &expected);

    // Filled by the file readers.
    void add(std::string name, TensorEntry entry) { m_entries[std::move(name)] = std::move(entry); }
    void keep(std::shared_ptr<void> owner) { m_owners.push_back(std::move(owner)); }

private:
    QString m_file;
    std::map<std::string, TensorEntry> m_entries;
    std::map<std::string, std::vector<float>> m_converted;
    std::vector<std::shared_ptr<void>> m_owners;
};

// Size in bytes of one element, 0 for types we do not know.
size_t dtype_size(const QString &name);
DType dtype_from_name(const QString &name);
// Product of the dimensions, or -1 when a dimension is negative or the product overflows
// `limit`.
int64_t element_count(const std::vector<int64_t> &shape, int64_t limit);
QString shape_text(const std::vector<int64_t> &shape);

} // namespace qm::translate::local
